#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs with HOME pointed at a fresh temporary folder, so nothing a test does
// (presets, settings) can touch the real user's folders.
int main (int argc, char** argv)
{
    char homeTemplate[] = "/tmp/velthari-test-home-XXXXXX";
    if (const char* home = ::mkdtemp (homeTemplate))
    {
        ::setenv ("HOME", home, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_DOCUMENTS_DIR");
    }

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();

    juce::File (homeTemplate).deleteRecursively();
    return result;
}

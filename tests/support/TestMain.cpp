#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs with HOME pointed at a fresh temporary folder, so nothing a test does
// (presets, settings) can touch the real user's folders.
//
// The tests draw into images and stand-in windows and need no X server. JUCE connects to the
// server DISPLAY names, or to ":0" when it names none, whoever holds it; a virtual server that
// another test started there could vanish under them. So DISPLAY names no server at all.
int main (int argc, char** argv)
{
    ::setenv ("DISPLAY", "no-x-server", 1);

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

#include "core/GuardedXmlParser.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
    // Runs a job on a thread with a small, known stack, as a plug-in's message thread may have.
    class SmallStackThread : public juce::Thread
    {
    public:
        static constexpr size_t stackBytes = 512 * 1024;

        explicit SmallStackThread (std::function<void()> jobToRun)
            : juce::Thread ("small stack", stackBytes), job (std::move (jobToRun)) {}

        void runToCompletion()
        {
            ASSERT_TRUE (startThread());
            ASSERT_TRUE (waitForThreadToExit (-1));
        }

    private:
        void run() override { job(); }

        std::function<void()> job;
    };
}

// The deepest documents the guard lets through must still be parsed, converted and freed
// without overflowing a small stack. Unclosed tags make every '<' a level deeper.
TEST (GuardedXmlParser, TheDeepestAdmittedDocumentsFitOnASmallStack)
{
    const auto limit = GuardedXmlParser::maxMarkupOpenings;
    const auto unclosed = juce::String::repeatedString ("<a>", limit);
    const auto closed = juce::String::repeatedString ("<a>", limit / 2 - 1) + "<b/>"
                        + juce::String::repeatedString ("</a>", limit / 2 - 1);
    ASSERT_TRUE (GuardedXmlParser::isSafeToParse (unclosed));
    ASSERT_TRUE (GuardedXmlParser::isSafeToParse (closed));

    bool closedParsed = false;
    SmallStackThread thread ([&] {
        EXPECT_EQ (GuardedXmlParser::parseText (unclosed), nullptr);
        if (auto xml = GuardedXmlParser::parseText (closed))
            closedParsed = juce::ValueTree::fromXml (*xml).isValid();
    });
    thread.runToCompletion();

    EXPECT_TRUE (closedParsed);
}

TEST (GuardedXmlParser, RefusesDocumentTypeDeclarationsAndOverlongMarkup)
{
    const auto limit = GuardedXmlParser::maxMarkupOpenings;
    const struct { const char* label; juce::String text; bool safe; } cases[] = {
        { "plain document", "<parameters><PARAM id=\"A\" value=\"1\"/></parameters>", true },
        { "escaped markup in a value", "<p v=\"&lt;!DOCTYPE x&gt;\"/>", true },
        { "document type", "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY v \"1\">]><p v=\"&v;\"/>", false },
        { "lower-case document type", "<!doctype p><p/>", false },
        { "entity declaration alone", "<p><!ENTITY v \"1\"></p>", false },
        { "markup at the limit", juce::String::repeatedString ("<a/>", limit), true },
        { "markup past the limit", juce::String::repeatedString ("<a/>", limit + 1), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (GuardedXmlParser::isSafeToParse (c.text), c.safe) << c.label;
}

/*
 * Tests the guard that decides whether XML text may be handed to a parser. One test builds the
 * deepest document isSafeToParse admits, then parses it, converts it to a ValueTree and frees it
 * on a thread with a 512 KiB stack. The other runs a table of documents through isSafeToParse, and
 * for each admitted one also runs juce::parseXML and checks that the parsed tree nests no deeper
 * than maxNestingDepth. The helpers build nested text and measure the depth of a parsed tree.
 */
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
        // 512 * 1024 = 524288 bytes, passed to juce::Thread as the thread's stack size.
        static constexpr size_t stackBytes = 512 * 1024;

        explicit SmallStackThread (std::function<void()> jobToRun)
            : juce::Thread ("small stack", stackBytes), job (std::move (jobToRun)) {}

        void runToCompletion()
        {
            // waitForThreadToExit (-1) waits with no timeout, so the job has finished, and the
            // locals it captured by reference are still alive, when this returns.
            ASSERT_TRUE (startThread());
            ASSERT_TRUE (waitForThreadToExit (-1));
        }

    private:
        void run() override { job(); }

        std::function<void()> job;
    };
}

namespace
{
    constexpr int limit = GuardedXmlParser::maxNestingDepth;

    juce::String repeated (const juce::String& text, int times) { return juce::String::repeatedString (text, times); }

    // Elements nested `depth` deep, each opened by `opening` and closed by "</a>".
    juce::String nested (int depth, const juce::String& opening = "<a>")
    {
        return repeated (opening, depth) + repeated ("</a>", depth);
    }

    // How deep the elements of a parsed document nest.
    int depthOf (const juce::XmlElement& element)
    {
        // Counts the element itself, so a lone element has depth 1 and nested (limit) parses to
        // depth limit; the recursion also runs on the small stack in the first test.
        int deepestChild = 0;
        for (auto* child : element.getChildIterator())
            deepestChild = std::max (deepestChild, depthOf (*child));
        return 1 + deepestChild;
    }
}

// The deepest documents the guard lets through must still be parsed, converted and freed
// without overflowing a small stack.
TEST (GuardedXmlParser, TheDeepestAdmittedDocumentsFitOnASmallStack)
{
    // Every level carries an attribute, so each level of the parse has an attribute to handle as
    // well as a child.
    const auto deepest = nested (limit, "<a x=\"1\">");
    ASSERT_TRUE (GuardedXmlParser::isSafeToParse (deepest));

    bool parsed = false;
    SmallStackThread thread ([&] {
        // The depth must equal the limit exactly, so a parse that lost levels fails as surely as
        // one that crashed.
        if (auto xml = GuardedXmlParser::parseText (deepest))
            parsed = depthOf (*xml) == limit && juce::ValueTree::fromXml (*xml).isValid();
    });
    thread.runToCompletion();

    EXPECT_TRUE (parsed);
}

TEST (GuardedXmlParser, LimitsNestingDepthNotTheNumberOfElements)
{
    // In the self-closing case each of the limit levels holds a <b/>, so the innermost <b/> sits
    // at depth limit + 1.
    const struct { const char* label; juce::String text; bool safe; } cases[] = {
        { "plain document", "<parameters><PARAM id=\"A\" value=\"1\"/></parameters>", true },
        { "many elements side by side", "<p>" + repeated ("<PARAM id=\"A\" value=\"1\"/>", 20000) + "</p>", true },
        { "nesting at the limit", nested (limit), true },
        { "nesting past the limit", nested (limit + 1), false },
        { "a self-closing element past the limit", nested (limit, "<a><b/>"), false },
        { "unclosed elements", repeated ("<a>", 10), false },
        { "closing tags inside values hide no depth", nested (limit + 1, "<a v=\"</a></a>\">"), false },
        { "self-closing marks inside values hide no depth", nested (limit + 1, "<a v=\"/>\">"), false },
        { "closing tags inside comments hide no depth", nested (limit + 1, "<a><!-- </a> -->"), false },
        { "closing tags inside CDATA hide no depth", nested (limit + 1, "<a><![CDATA[</a>]]>"), false },
        { "comments, instructions, CDATA, entities and text",
          "<?xml version=\"1.0\"?><!-- c --><p a='&lt;&#60;&#x3C;&AMP;'>x &gt; y<?pi?><![CDATA[<<]]><q/></p>", true },
        { "escaped markup in a value", "<p v=\"&lt;!DOCTYPE x&gt;\"/>", true },
        { "document type", "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY v \"1\">]><p v=\"&v;\"/>", false },
        { "lower-case document type", "<!doctype p><p/>", false },
        { "entity declaration alone", "<p><!ENTITY v \"1\"></p>", false },
        { "entity the parser would look up", "<p>&v;</p>", false },
        { "a quote outside a value", "<p><a \"x\"><q/></a></p>", false },
        { "an attribute without a value", "<p a><q/></p>", false },
        { "a tag without a name", "<p>< ></p>", false },
        { "an unterminated comment", "<p><!-- </p>", false },
        { "no document", "  ", false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (GuardedXmlParser::isSafeToParse (c.text), c.safe) << c.label;

        // Whatever is admitted must nest no deeper in JUCE's own parse than the limit.
        const auto xml = c.safe ? juce::parseXML (c.text) : nullptr;
        if (xml != nullptr)
        {
            EXPECT_LE (depthOf (*xml), limit) << c.label;
        }
    }
}

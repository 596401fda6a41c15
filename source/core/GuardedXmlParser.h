#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parses XML that arrives from outside (a host's state block, a preset file the user picked)
// only when it is safe to hand to JUCE's parser. That parser recurses once per nesting level,
// and it expands entities declared in a document type declaration (for a file, even from
// other files the declaration names). A hostile or damaged document could otherwise overflow
// the stack or smuggle in values before any content check runs. Documents of this synthesiser
// never carry a declaration.
class GuardedXmlParser
{
public:
    // The parser's stack use grows with the nesting depth (about 320 bytes a level), not with the
    // number of elements, so a sound may hold any number of routes. A sound nests three deep
    // (parameters, ModRoutes, Route); the limit leaves room for documents edited by hand.
    static constexpr int maxNestingDepth = 64;

    // A preset is tens of kilobytes; anything this large is not one.
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

    static bool isSafeToParse (const juce::String& text);

    static std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

    // Reads the block the way juce::AudioProcessor::getXmlFromBinary does, after checking its text.
    static std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
};

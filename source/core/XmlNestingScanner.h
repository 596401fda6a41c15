#pragma once

#include <juce_core/juce_core.h>

// Measures how deep JUCE's XML parser would nest on a text, without recursing itself.
//
// The parser recurses once for every element whose children it reads, so the nesting depth, not
// the number of elements, decides its stack use. This scanner walks the text the way the parser
// does (comments, processing instructions, quoted attribute values, entities, CDATA and text) and
// counts how deep its elements nest, the document element being at depth 1. Where the parser's own path would depend on how it
// recovers from an error (a tag without a name, an attribute without a quoted value, an unknown
// entity, text that ends inside markup), the parser's depth cannot be told in advance and the
// text is refused: a document written by JUCE never looks like that.
class XmlNestingScanner
{
public:
    // True when the text is plain markup of the kind above whose elements nest at most maxDepth deep.
    static bool nestsNoDeeperThan (const juce::String& text, int maxDepth);

private:
    using Cursor = juce::String::CharPointerType;

    explicit XmlNestingScanner (const juce::String& text) : cursor (text.getCharPointer()) {}

    bool scan (int maxDepth);
    bool skipSpaceAndComments();
    bool readStartTag (bool& opensChildren);
    bool skipQuotedValue();
    bool skipEntity();
    bool skipText();
    // Moves to the next stop character outside an entity; false at the end or a bad entity.
    bool skipCharactersUntil (juce::juce_wchar stop);
    bool skipPast (const char* terminator);
    bool startsWith (const char* prefix) const;
    bool readName();

    Cursor cursor;
};

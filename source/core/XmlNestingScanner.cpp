/*
 * Walks the text once with a single cursor and never recurses, tracking depth as a counter. scan
 * reads start tags with readStartTag, then skips the content between tags (text, entities, CDATA,
 * comments, processing instructions) until the next start tag or end tag. Every helper returns
 * false at the end of the text or on markup whose outcome the parser could not predict, and any
 * false makes the whole answer false.
 */
#include "core/XmlNestingScanner.h"

#include <cstring>

namespace
{
    // The characters of element and attribute names, as JUCE's parser takes them.
    bool isNameCharacter (juce::juce_wchar c)
    {
        // A name may start with a digit or '-' here; readName only checks that at least one such
        // character is present.
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
    }

    int length (const char* text) { return static_cast<int> (std::strlen (text)); }
}

bool XmlNestingScanner::nestsNoDeeperThan (const juce::String& text, int maxDepth)
{
    // Each call builds a fresh scanner whose cursor starts at the beginning of the text.
    return XmlNestingScanner (text).scan (maxDepth);
}

bool XmlNestingScanner::scan (int maxDepth)
{
    // Empty text, or text without a '<' first, is refused because the cursor then stands on 0 or
    // on text.
    if (! skipSpaceAndComments() || *cursor != '<')
        return false;

    for (int depth = 0;;)
    {
        // At the '<' of a start tag, one level below the open elements.
        bool opensChildren = false;
        // The depth is checked before the tag is read: with maxDepth 2, a third nested start tag
        // fails, and maxDepth 0 refuses every document.
        if (depth + 1 > maxDepth || ! readStartTag (opensChildren))
            return false;
        if (opensChildren)
            ++depth;
        else if (depth == 0)
            return true; // the document element closed itself; the parser reads nothing after it

        // The content of the innermost open element, up to the next start tag.
        for (;;)
        {
            // Text that ends while an element is still open is refused.
            if (! skipSpaceAndComments() || *cursor == 0)
                return false;

            if (*cursor != '<')
            {
                if (! skipText())
                    return false;
            }
            else if (cursor[1] == '/')
            {
                // The end tag's name is not compared with the open element's name; only the count
                // matters. For "<a><b/></a>", b closes at depth 1 and </a> brings the depth to 0.
                if (! skipPast (">"))
                    return false;
                if (--depth == 0)
                    return true;
            }
            else if (startsWith ("<![CDATA["))
            {
                // The content of a CDATA section is not scanned, so '<' or '&' inside it changes
                // nothing.
                cursor += length ("<![CDATA[");
                if (! skipPast ("]]>"))
                    return false;
            }
            else
            {
                // Any other '<' starts a new tag, including "<!DOCTYPE", which readStartTag then
                // refuses because '!' is not a name character.
                break;
            }
        }
    }
}

bool XmlNestingScanner::skipSpaceAndComments()
{
    for (;;)
    {
        cursor.incrementToEndOfWhitespace();

        if (startsWith ("<!--"))
        {
            cursor += length ("<!--");
            // A comment or processing instruction that is never closed fails the scan.
            if (! skipPast ("-->"))
                return false;
        }
        else if (startsWith ("<?"))
        {
            cursor += length ("<?");
            if (! skipPast ("?>"))
                return false;
        }
        else
        {
            return true;
        }
    }
}

bool XmlNestingScanner::readStartTag (bool& opensChildren)
{
    ++cursor;
    // The name may come straight after '<' or after spaces and comments, as in "< a>".
    if (! readName() && ! (skipSpaceAndComments() && readName()))
        return false;

    for (;;)
    {
        if (! skipSpaceAndComments())
            return false;

        if (*cursor == '/' && cursor[1] == '>')
        {
            cursor += 2;
            opensChildren = false;
            return true;
        }

        if (*cursor == '>')
        {
            ++cursor;
            opensChildren = true;
            return true;
        }

        // An attribute: name, '=', quoted value, with optional space between.
        if (! readName() || ! skipSpaceAndComments() || cursor.getAndAdvance() != '=')
            return false;
        if (! skipSpaceAndComments() || ! skipQuotedValue())
            return false;
    }
}

bool XmlNestingScanner::skipQuotedValue()
{
    const auto quote = *cursor;
    if (quote != '"' && quote != '\'')
        return false;

    ++cursor;
    // Entities are checked inside values too, while '<' is accepted there.
    if (! skipCharactersUntil (quote))
        return false;

    ++cursor;
    return true;
}

bool XmlNestingScanner::skipEntity()
{
    ++cursor;

    // The named entities the parser knows itself; any other name it would look up in a document
    // type declaration.
    for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
    {
        // The comparison ignores case, so "&AMP;" is accepted as well.
        if (cursor.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), length (name)) == 0)
        {
            cursor += length (name);
            return true;
        }
    }

    if (*cursor != '#')
        return false;

    ++cursor;
    const bool hexadecimal = (*cursor == 'x' || *cursor == 'X');
    if (hexadecimal)
        ++cursor;

    int digits = 0;
    for (; hexadecimal ? juce::CharacterFunctions::getHexDigitValue (*cursor) >= 0
                       : juce::CharacterFunctions::isDigit (*cursor);
         ++cursor)
        ++digits;

    // The most digits the parser reads before it gives up on the reference.
    const int maxDigits = hexadecimal ? 8 : 12;
    // "&#x41;" passes with 2 hex digits; "&#;", 9 hex digits or 13 decimal digits fail.
    if (digits == 0 || digits > maxDigits || *cursor != ';')
        return false;

    ++cursor;
    return true;
}

bool XmlNestingScanner::skipText()
{
    return skipCharactersUntil ('<');
}

bool XmlNestingScanner::skipCharactersUntil (juce::juce_wchar stop)
{
    for (;;)
    {
        const auto c = *cursor;

        // A 0 character marks the end of the text.
        if (c == 0)
            return false;

        if (c == stop)
            return true;

        if (c == '&')
        {
            if (! skipEntity())
                return false;
        }
        else
        {
            ++cursor;
        }
    }
}

bool XmlNestingScanner::skipPast (const char* terminator)
{
    const auto index = cursor.indexOf (juce::CharPointer_ASCII (terminator));
    // indexOf counts characters from the cursor and gives -1 when the terminator never occurs.
    if (index < 0)
        return false;

    cursor += index + length (terminator);
    return true;
}

bool XmlNestingScanner::startsWith (const char* prefix) const
{
    // Unlike the entity names, this comparison is case-sensitive.
    return juce::CharacterFunctions::compareUpTo (cursor, juce::CharPointer_ASCII (prefix), length (prefix)) == 0;
}

bool XmlNestingScanner::readName()
{
    // The scan works on a copy, so a failed read leaves the cursor where it was.
    auto end = cursor;
    while (isNameCharacter (*end))
        ++end;

    if (end == cursor)
        return false;

    cursor = end;
    return true;
}

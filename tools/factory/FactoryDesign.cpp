/*
 * Reads the design text line by line. Blank lines and lines starting with '#' are skipped, a
 * bracketed line opens a new design, and every other line goes to parseLine, which fills the most
 * recent design. Parsing stops at the first bad line and returns its message, prefixed with the
 * line's 1-based number.
 */
#include "FactoryDesign.h"

namespace
{
    std::optional<float> parseNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        // Only signs, digits and dots may appear, so exponent or word forms such as "1e3" or "inf"
        // are refused.
        if (! trimmed.containsOnly ("+-.0123456789") || trimmed.isEmpty())
            return std::nullopt;
        return trimmed.getFloatValue();
    }

    std::optional<juce::String> parseLine (const juce::String& line, FactoryDesign& design)
    {
        if (line.startsWith ("about:"))
        {
            design.about = line.fromFirstOccurrenceOf ("about:", false, false).trim();
            return std::nullopt;
        }

        if (line.startsWith ("route "))
        {
            const auto words = juce::StringArray::fromTokens (line, " ", "");
            // "route 3 cutoff 0.5" splits into exactly four words; any other count fails. The
            // source is read as a number and truncated below, so 2.7 becomes 2.
            const auto source = words.size() == 4 ? parseNumber (words[1]) : std::nullopt;
            const auto depth = words.size() == 4 ? parseNumber (words[3]) : std::nullopt;
            if (! source || ! depth)
                return juce::String ("expected 'route SOURCE ID DEPTH'");
            design.routes.push_back ({ static_cast<int> (*source), words[2], *depth });
            return std::nullopt;
        }

        // "cutoff = 440" gives the id "cutoff" and the value 440; a line without '=' fails even if
        // the rest parses.
        const auto value = parseNumber (line.fromFirstOccurrenceOf ("=", false, false));
        const auto id = line.upToFirstOccurrenceOf ("=", false, false).trim();
        if (! line.containsChar ('=') || id.isEmpty() || ! value)
            return juce::String ("expected 'ID = value'");
        design.settings.emplace_back (id, *value);
        return std::nullopt;
    }
}

std::optional<juce::String> FactoryDesign::parse (const juce::String& text, std::vector<FactoryDesign>& designs)
{
    const auto lines = juce::StringArray::fromLines (text);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        const auto where = "line " + juce::String (i + 1) + ": ";
        if (line.startsWithChar ('['))
        {
            // Every bracket is stripped. The name takes everything after the first slash, so
            // "[FX/Rise/Fall]" names "Rise/Fall" in category "FX".
            const auto path = line.removeCharacters ("[]");
            if (! line.endsWithChar (']') || ! path.containsChar ('/'))
                return where + "expected '[Category/Name]'";
            designs.push_back ({});
            designs.back().category = path.upToFirstOccurrenceOf ("/", false, false);
            designs.back().name = path.fromFirstOccurrenceOf ("/", false, false);
            continue;
        }

        // Settings need a section to attach to.
        if (designs.empty())
            return where + "a setting before the first section";
        if (const auto problem = parseLine (line, designs.back()))
            return where + *problem;
    }
    return std::nullopt;
}

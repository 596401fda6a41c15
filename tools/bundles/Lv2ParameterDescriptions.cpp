/*
 * Builds replacement blocks for the LV2 wrapper's Turtle description: the constructor writes one
 * block per choice or switch parameter, keyed by its subject line, and `rewrite` splits the
 * generated text on blank lines, swaps each block whose first line matches a key and joins the
 * rest back unchanged. `header` gives both kinds of block the common label, range, default,
 * minimum and maximum statements.
 */
#include "Lv2ParameterDescriptions.h"

#include <set>

namespace
{
    // The wrapper names a parameter "plug:" + its identifier and ends each block with a blank line.
    const juce::String blockSeparator = "\n\n";

    juce::String subjectLine (const juce::RangedAudioParameter& parameter)
    {
        return "plug:" + parameter.getParameterID();
    }

    juce::String firstLine (const juce::String& block)
    {
        return block.upToFirstOccurrenceOf ("\n", false, false).trim();
    }

    juce::StringArray splitIntoBlocks (const juce::String& text)
    {
        juce::StringArray blocks;
        int start = 0;
        // Each pass takes the text up to the next blank line and resumes just past it.
        for (int end = text.indexOf (blockSeparator); end >= 0; end = text.indexOf (start, blockSeparator))
        {
            blocks.add (text.substring (start, end));
            start = end + blockSeparator.length();
        }
        // The text after the last separator is kept as its own block, even when empty.
        blocks.add (text.substring (start));
        return blocks;
    }
}

Lv2ParameterDescriptions::Lv2ParameterDescriptions (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        // Only choice and switch parameters get a replacement; all other blocks are passed over.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            replacements[subjectLine (*choice)] = describeChoice (*choice);
        else if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
            replacements[subjectLine (*toggle)] = describeSwitch (*toggle);
    }
}

std::optional<juce::String> Lv2ParameterDescriptions::rewrite (const juce::String& dspTtl, juce::String& error) const
{
    auto blocks = splitIntoBlocks (dspTtl);

    std::set<juce::String> replaced;
    for (auto& block : blocks)
    {
        // The trimmed first line is compared, so trailing spaces in the generated subject still
        // match.
        const auto found = replacements.find (firstLine (block));
        if (found == replacements.end())
            continue;

        block = found->second;
        replaced.insert (found->first);
    }

    // Every replacement must have found a block, otherwise a parameter would keep the wrapper's
    // description.
    for (const auto& [subject, description] : replacements)
    {
        if (replaced.count (subject) == 0)
        {
            error = "the plug-in description has no block for " + subject;
            return std::nullopt;
        }
    }

    // Joining with the same separator reproduces every untouched block byte for byte.
    return blocks.joinIntoString (blockSeparator);
}

juce::String Lv2ParameterDescriptions::header (const juce::RangedAudioParameter& parameter, const char* rangeType)
{
    const auto& range = parameter.getNormalisableRange();
    // The default is converted from normalised to plain and rounded, e.g. the fourth of five
    // choices gives 3, matching the plain minimum 0 and maximum 4.
    return subjectLine (parameter) + "\n"
           "\ta lv2:Parameter ;\n"
           "\trdfs:label " + quoted (parameter.getName (1024)) + " ;\n"
           "\trdfs:range " + rangeType + " ;\n"
           "\tlv2:default " + juce::String (juce::roundToInt (parameter.convertFrom0to1 (parameter.getDefaultValue()))) + " ;\n"
           "\tlv2:minimum " + juce::String (juce::roundToInt (range.start)) + " ;\n"
           "\tlv2:maximum " + juce::String (juce::roundToInt (range.end)) + " ;\n";
}

juce::String Lv2ParameterDescriptions::describeChoice (const juce::AudioParameterChoice& choice)
{
    auto text = header (choice, "atom:Float")
                + "\tlv2:portProperty lv2:enumeration , lv2:integer ;\n"
                  "\tlv2:scalePoint ";

    // Scale point values are plain indices 0 to n - 1, matching the values exchanged with the
    // host.
    for (int index = 0; index < choice.choices.size(); ++index)
        text << (index != 0 ? ", " : "") << "[\n"
             << "\t\trdfs:label " << quoted (choice.choices[index]) << " ;\n"
             << "\t\trdf:value " << index << " ;\n"
             << "\t]";

    return text + " .";
}

juce::String Lv2ParameterDescriptions::describeSwitch (const juce::AudioParameterBool& toggle)
{
    return header (toggle, "atom:Bool") + "\tlv2:portProperty lv2:toggled .";
}

juce::String Lv2ParameterDescriptions::quoted (const juce::String& text)
{
    // Backslashes are escaped before quotes; the other order would double the backslash added for
    // a quote, so a"b must become "a\"b".
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

/*
 * Parses command-line arguments into RenderOptions. parse walks the arguments in order with an
 * ArgumentReader, sets flags directly, and takes the following argument for each option that needs
 * a value. Small helpers check numbers, formats and settings, each returning an error message or
 * nothing. The first problem ends parsing and is returned, and conflicting or missing choices are
 * checked after the loop. A repeated option overwrites the earlier one, except --set, which
 * appends.
 */
#include "RenderOptions.h"

#include "CategoryPhrases.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
    std::optional<double> parseNumber (const juce::String& text)
    {
        // Accepts only text that strtod consumes completely after trimming. "1e3" gives 1000,
        // while "48k", an empty string or an overflow fails; infinities and NaN are refused too.
        const auto trimmed = text.trim();
        if (trimmed.isEmpty())
            return std::nullopt;

        const auto utf8 = trimmed.toStdString();
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod (utf8.c_str(), &end);
        if (errno != 0 || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }

    std::optional<juce::int64> parseInteger (const juce::String& text)
    {
        const auto utf8 = text.trim().toStdString();
        if (utf8.empty())
            return std::nullopt;

        char* end = nullptr;
        errno = 0;
        // Uses base 10 and requires the whole text to be consumed, so "12.5" and "0x10" fail.
        // errno catches values outside the long long range.
        const long long value = std::strtoll (utf8.c_str(), &end, 10);
        if (errno != 0 || end != utf8.c_str() + utf8.size())
            return std::nullopt;

        return static_cast<juce::int64> (value);
    }

    juce::File fileArgument (const juce::String& text)
    {
        // Relative paths resolve against the current directory, and getChildFile returns absolute
        // paths as they are.
        return juce::File::getCurrentWorkingDirectory().getChildFile (text);
    }

    // Holds a reference to the argument array, which must outlive it, and a read position that
    // only moves forward.
    class ArgumentReader
    {
    public:
        explicit ArgumentReader (const juce::StringArray& args) : arguments (args) {}

        bool atEnd() const { return position >= arguments.size(); }
        juce::String next() { return arguments[position++]; }

        // Takes the next argument whatever it looks like, so "-o --quiet" makes "--quiet" the
        // output file name.
        std::optional<juce::String> valueFor (const juce::String& option, juce::String& error)
        {
            if (atEnd())
            {
                error = "option " + option + " needs a value";
                return std::nullopt;
            }
            return next();
        }

    private:
        const juce::StringArray& arguments;
        int position = 0;
    };

    std::optional<juce::String> parseSetting (const juce::String& text, RenderOptions& options)
    {
        const int equals = text.indexOfChar ('=');
        // indexOfChar gives -1 when there is no '=' and 0 for an empty ID, and both are refused.
        // The ID itself is checked only when the settings are applied to the processor.
        if (equals <= 0)
            return "--set expects ID=VALUE, got '" + text + "'";

        const auto id = text.substring (0, equals).trim();
        const auto valueText = text.substring (equals + 1);
        const auto value = parseNumber (valueText);
        if (! value)
            return "bad number '" + valueText + "' for parameter " + id;

        // For example, "gain=0.5" appends ("gain", 0.5).
        options.parameterSettings.emplace_back (id, static_cast<float> (*value));
        return std::nullopt;
    }

    std::optional<juce::String> parseFormat (const juce::String& text, RenderOptions& options)
    {
        // Only exact matches count, so "32" or "24 " is unknown.
        if (text == "16")       options.format = RenderOptions::SampleFormat::int16;
        else if (text == "24")  options.format = RenderOptions::SampleFormat::int24;
        else if (text == "32f") options.format = RenderOptions::SampleFormat::float32;
        else return "unknown --format '" + text + "' (use 16, 24 or 32f)";
        return std::nullopt;
    }

    std::optional<juce::String> parseRangedNumber (const juce::String& option, const juce::String& text,
                                                   double minimum, double maximum, double& target)
    {
        const auto value = parseNumber (text);
        if (! value)
            return "bad number '" + text + "' for " + option;
        // Bounds are inclusive, and on any error target keeps its earlier value.
        if (*value < minimum || *value > maximum)
            return option + " " + text + " is out of range (" + juce::String (minimum) + " .. "
                   + juce::String (maximum) + ")";
        target = *value;
        return std::nullopt;
    }
}

std::optional<juce::String> RenderOptions::parse (const juce::StringArray& arguments, RenderOptions& options)
{
    ArgumentReader reader (arguments);
    juce::String error;

    while (! reader.atEnd())
    {
        const auto option = reader.next();
        std::optional<juce::String> problem;

        // Called only for options that take a value, so flags never consume the following
        // argument.
        const auto value = [&]() -> std::optional<juce::String> { return reader.valueFor (option, error); };

        if (option == "-h" || option == "--help")            options.showHelp = true;
        else if (option == "--list-params")                  options.listParameters = true;
        else if (option == "--quiet" || option == "-q")      options.quiet = true;
        else if (option == "--block-sizes-random")           options.randomBlockSizes = true;
        else if (option == "-o" || option == "--output"
                 || option == "--midi" || option == "--phrase" || option == "--preset" || option == "--state"
                 || option == "--set" || option == "--sample-rate" || option == "--block-size"
                 || option == "--tail" || option == "--format" || option == "--seed")
        {
            const auto text = value();
            if (! text)
                return error;

            // By this point the value text has been consumed from the following argument.
            if (option == "-o" || option == "--output") options.output = fileArgument (*text);
            else if (option == "--midi")                 options.midiFile = fileArgument (*text);
            else if (option == "--phrase")
            {
                options.phrase = *text;
                if (! CategoryPhrases::names().contains (options.phrase))
                    problem = "unknown --phrase '" + *text + "' (use one of " + CategoryPhrases::names().joinIntoString (", ") + ")";
            }
            else if (option == "--preset")               options.presetFile = fileArgument (*text);
            else if (option == "--state")                options.stateFile = fileArgument (*text);
            else if (option == "--set")                  problem = parseSetting (*text, options);
            else if (option == "--format")               problem = parseFormat (*text, options);
            else if (option == "--sample-rate")
                problem = parseRangedNumber (option, *text, 8000.0, 384000.0, options.sampleRate);
            else if (option == "--tail")
                problem = parseRangedNumber (option, *text, 0.0, 600.0, options.tailSeconds);
            else if (option == "--block-size")
            {
                double size = 0.0;
                problem = parseRangedNumber (option, *text, 1.0, 8192.0, size);
                // Wholeness is checked after the range, so "512.5" passes the range and then fails
                // here.
                if (! problem && size != std::floor (size))
                    problem = "--block-size must be a whole number, got '" + *text + "'";
                options.blockSize = static_cast<int> (size);
            }
            else if (option == "--seed")
            {
                // The seed is kept as given; run passes it both to the processor and to the
                // block-size Random.
                options.seed = parseInteger (*text);
                if (! options.seed)
                    problem = "bad number '" + *text + "' for --seed";
            }
        }
        else
        {
            // Anything else is rejected, including stray positional arguments.
            return "unknown option '" + option + "' (see --help)";
        }

        if (problem)
            return problem;
    }

    // Conflicts are checked after all arguments have been read, so the order of options on the
    // line does not matter.
    if (options.phrase.isNotEmpty() && options.midiFile != juce::File())
        return "use either --midi or --phrase, not both";

    if (options.presetFile != juce::File() && options.stateFile != juce::File())
        return "use either --preset or --state, not both";

    // Help and the parameter listing need no output file.
    if (! options.showHelp && ! options.listParameters && options.output == juce::File())
        return "no output file: use -o FILE.wav";

    return std::nullopt;
}

juce::String RenderOptions::usage()
{
    // run prints this text for -h or --help and then exits with status 0.
    return "usage: velthari-render -o OUT.wav [options]\n"
           "  renders MIDI through the Velthari synthesiser into a WAV file;\n"
           "  without --midi it plays a built-in demo phrase\n"
           "\n"
           "  -o, --output FILE       the WAV file to write\n"
           "  --midi FILE             standard MIDI file (type 0 or 1, tempo map honoured)\n"
           "  --phrase NAME           a built-in phrase instead: chords, bass, melody, hits,\n"
           "                          arpeggio, beat, or a preset category (Bass, Lead, Pad,\n"
           "                          Keys, Pluck, Brass, FX, Sequence, Drums) for the phrase\n"
           "                          that suits it\n"
           "  --preset FILE           a .preset file to load first\n"
           "  --state FILE            a state file saved by the app's \"Save current state...\"\n"
           "  --set ID=VALUE          set a parameter to a plain value (repeatable)\n"
           "  --sample-rate HZ        default 48000\n"
           "  --block-size N          default 512\n"
           "  --block-sizes-random    vary the block size from block to block (up to N)\n"
           "  --tail SECONDS          render on after the last event, default 4; stops early\n"
           "                          once the output has been silent for a while\n"
           "  --format 16|24|32f      sample format, default 24\n"
           "  --seed N                deterministic noise and random LFO waves\n"
           "  --list-params           list all parameters and exit\n"
           "  -q, --quiet             no progress bar\n";
}

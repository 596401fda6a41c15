/*
 * Produces damaged variants of a byte document from one seeded juce::Random. mutate applies one to
 * three damages in sequence, each working on the previous result, and every choice of damage,
 * position, size and content is drawn from that generator, so the same seed and input give the
 * same outputs in the same order. Text damages copy the bytes into a std::string and back without
 * any decoding. poisonNumber and hugeAttribute target the text after a value=", depth=" or
 * source=" opening, nestDeeply targets a "<PARAM" element, and each of the three returns its input
 * unchanged when it finds no target.
 */
#include "state/DocumentMutator.h"

#include <string>

namespace
{
    // Each entry replaces an attribute's text as it stands, and the empty entry leaves the
    // attribute empty.
    const char* const poisonedNumbers[] = { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e39", "-1e39",
                                            "1e400", "-1e400", "1e-320", "", "abc", "0x7f", "--1", "1e",
                                            "99999999999999999999", "-2147483649", "4294967296", " 12 ", "1,5" };

    // Byte strings: damaged documents need not be valid UTF-8, and searching them must stay linear.
    std::string asText (const juce::MemoryBlock& bytes)
    {
        // The pointer-and-length constructor keeps zero bytes and invalid UTF-8, which a C-string
        // conversion would cut short or reject.
        return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
    }

    juce::MemoryBlock asBytes (const std::string& text)
    {
        return { text.data(), text.size() };
    }

    std::string repeated (const std::string& unit, int times)
    {
        std::string result;
        result.reserve (unit.size() * (size_t) times);
        for (int i = 0; i < times; ++i)
            result += unit;
        return result;
    }
}

DocumentMutator::DocumentMutator (juce::int64 seed) : random (seed) {}

juce::MemoryBlock DocumentMutator::mutate (const juce::MemoryBlock& original)
{
    auto bytes = original;
    // nextInt (3) gives 0..2, so between one and three damages are applied.
    const int count = 1 + random.nextInt (3);
    for (int i = 0; i < count; ++i)
        bytes = applyOne (bytes);
    return bytes;
}

juce::MemoryBlock DocumentMutator::applyOne (const juce::MemoryBlock& bytes)
{
    // nextInt (10) gives 0..9: cases 0 to 5 each come up one time in ten, and poisonNumber takes
    // the other four values, so it is chosen four times in ten.
    switch (random.nextInt (10))
    {
        case 0:  return truncate (bytes);
        case 1:  return flipBits (bytes);
        case 2:  return hugeAttribute (bytes);
        case 3:  return nestDeeply (bytes);
        case 4:  return repeatStretch (bytes);
        case 5:  return noise();
        default: return poisonNumber (bytes);
    }
}

juce::MemoryBlock DocumentMutator::truncate (const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock cut (bytes);
    // nextInt (size + 1) ranges over 0..size, so the cut may empty the block or leave it whole.
    cut.setSize ((size_t) random.nextInt ((int) bytes.getSize() + 1));
    return cut;
}

juce::MemoryBlock DocumentMutator::flipBits (const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock flipped (bytes);
    // Without this return an empty block would call nextInt with a bound of zero.
    if (flipped.getSize() == 0)
        return flipped;

    // Flips one to eight bits, each in a randomly picked byte, so a bit may be flipped twice and
    // come back unchanged.
    for (int i = 1 + random.nextInt (8); --i >= 0;)
    {
        auto& byte = static_cast<char*> (flipped.getData())[random.nextInt ((int) flipped.getSize())];
        byte = (char) (byte ^ (1 << random.nextInt (8)));
    }
    return flipped;
}

size_t DocumentMutator::randomNumberAttribute (const std::string& text)
{
    std::vector<size_t> starts;
    // Every occurrence of each name counts, so the pick is uniform over all matching attributes
    // and not over the three names.
    for (const std::string name : { "value=\"", "depth=\"", "source=\"" })
        for (auto at = text.find (name); at != std::string::npos; at = text.find (name, at + 1))
            starts.push_back (at + name.size());

    return starts.empty() ? std::string::npos : starts[(size_t) random.nextInt ((int) starts.size())];
}

juce::MemoryBlock DocumentMutator::poisonNumber (const juce::MemoryBlock& bytes)
{
    auto text = asText (bytes);
    const auto start = randomNumberAttribute (text);
    if (start == std::string::npos)
        return bytes;

    // When no closing quote follows, the replaced length is zero and the poison is inserted
    // instead of overwriting anything.
    const auto end = text.find ('"', start);
    const auto poison = poisonedNumbers[random.nextInt ((int) std::size (poisonedNumbers))];
    return asBytes (text.replace (start, end == std::string::npos ? 0 : end - start, poison));
}

juce::MemoryBlock DocumentMutator::hugeAttribute (const juce::MemoryBlock& bytes)
{
    auto text = asText (bytes);
    const auto start = randomNumberAttribute (text);
    if (start == std::string::npos)
        return bytes;

    const char unit = random.nextBool() ? '9' : 'x';
    // Inserts between 100000 and 299999 copies of one character in front of the attribute's
    // existing text.
    return asBytes (text.insert (start, std::string ((size_t) (100000 + random.nextInt (200000)), unit)));
}

juce::MemoryBlock DocumentMutator::nestDeeply (const juce::MemoryBlock& bytes)
{
    const auto text = asText (bytes);
    // The search starts at a random offset, so only a "<PARAM" at or after it is found; jmax keeps
    // the bound at least 1 for empty text.
    const auto at = text.find ("<PARAM", (size_t) random.nextInt (juce::jmax (1, (int) text.size())));
    if (at == std::string::npos)
        return bytes;

    // Shallow, or near the parser's limit, or far deeper than any parser should recurse.
    const int depth = random.nextBool() ? 1 + random.nextInt (64) : 600 + random.nextInt (100000);
    // The element from "<PARAM" through the next "/>" is wrapped in balanced <a> tags; without a
    // "/>" only the openings are added, which leaves every added element unclosed.
    const auto end = text.find ("/>", at);
    if (end == std::string::npos)
        return asBytes (text.substr (0, at) + repeated ("<a>", depth) + text.substr (at));

    return asBytes (text.substr (0, at) + repeated ("<a>", depth) + text.substr (at, end + 2 - at)
                    + repeated ("</a>", depth) + text.substr (end + 2));
}

juce::MemoryBlock DocumentMutator::repeatStretch (const juce::MemoryBlock& bytes)
{
    auto text = asText (bytes);
    // jmin keeps substr and insert in range, and the copies go in at start, in front of the
    // stretch they were taken from: "abc" with start 1, a two-byte stretch and three copies
    // becomes "abcbcbcbc".
    const auto start = (size_t) random.nextInt (juce::jmax (1, (int) text.size()));
    const auto stretch = text.substr (juce::jmin (start, text.size()), (size_t) (1 + random.nextInt (200)));
    return asBytes (text.insert (juce::jmin (start, text.size()), repeated (stretch, 1 + random.nextInt (50))));
}

juce::MemoryBlock DocumentMutator::noise()
{
    // Ignores the input and returns between 0 and 4999 random bytes.
    juce::MemoryBlock bytes ((size_t) random.nextInt (5000));
    random.fillBitsRandomly (bytes.getData(), bytes.getSize());
    return bytes;
}

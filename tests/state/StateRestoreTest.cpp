/*
 * Feeds state blocks built with StateBlock into processors and checks the result through
 * SoundSnapshot, whose differencesFrom returns an empty string when two sounds match. The tests
 * cover round trips between instances, how a ModRoutes child replaces or keeps the receiver's
 * routes, how single route and parameter entries are dropped, kept or clamped, and whole blocks
 * that must be refused with the sound and parameter tree left as they were. Documents are mostly
 * hand-written text from documentWith and paramEntry, so invalid values and broken XML can be
 * wrapped. Each table-driven suite takes one row per case, and PrintTo makes a failure name that
 * row's input.
 */
#include "parameters/ParameterLayout.h"
#include "state/SoundSnapshot.h"
#include "state/StateBlock.h"
#include "support/CaseName.h"
#include "support/MalformedUtf8.h"
#include "support/ManyRoutes.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

namespace
{
    // Takes the parameter's plain value, not a normalised 0..1 one, and hands it to
    // setPlainParameter on the processor's parameter tree.
    void setPlain (AudioPluginAudioProcessor& processor, const juce::String& id, float value)
    {
        setPlainParameter (processor.parameters, id, value);
    }

    float rawValue (AudioPluginAudioProcessor& processor, const juce::String& id)
    {
        return rawParameter (processor.parameters, id);
    }

    // Moves a processor away from its defaults so that a restore that does nothing shows.
    void changeSound (AudioPluginAudioProcessor& processor)
    {
        // Each value is moved off its default, so a restore that skips a parameter shows up as a
        // difference in the snapshot.
        setPlain (processor, "F1_CUTOFF", 500.0f);
        setPlain (processor, "E1_O1_WAVE", 2.0f);
        setPlain (processor, "ENV_A", 3.0f);
        setPlain (processor, "E2_ON", 1.0f);
        // A fresh processor holds one route, lfo1 to F1_CUTOFF at depth 0.4 (see the first
        // round-trip test); removing it and adding another makes the route list differ from the
        // default too.
        processor.modMatrix.removeRoute (lfo1, "F1_CUTOFF");
        processor.modMatrix.addRoute (lfo2, "E1_VOL", -0.3f);
    }

    // A document holding only the given children under a "parameters" root.
    juce::String documentWith (const juce::String& children)
    {
        // The XML declaration comes first; the declared-entity case cuts it off at "?>" so that
        // its own declaration and DOCTYPE can go in front.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><parameters>" + children + "</parameters>";
    }

    juce::String paramEntry (const juce::String& id, const juce::String& value)
    {
        return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
    }
}

// A default state must undo every change, including bringing back the removed default route and
// dropping the added one.
TEST (StateRoundTrip, FreshStateRestoredIntoAChangedInstanceMatchesIt)
{
    AudioPluginAudioProcessor fresh, receiver;
    changeSound (receiver);

    StateBlock::restore (receiver, StateBlock::stateOf (fresh));

    EXPECT_EQ (SoundSnapshot::of (receiver).differencesFrom (SoundSnapshot::of (fresh)), "");
    const auto routes = receiver.modMatrix.getRoutes();
    // Only the default route may remain: the block's route list replaces the receiver's instead of
    // being merged with it.
    ASSERT_EQ (routes.size(), 1u);
    EXPECT_EQ (routes[0].source, lfo1);
    EXPECT_EQ (routes[0].dest, "F1_CUTOFF");
    EXPECT_EQ (routes[0].depth, 0.4f);
}

// Besides values, the snapshot comparison covers route order, negative depths and depths as small
// as 0.001.
TEST (StateRoundTrip, ChangedValuesRouteOrderAndNegativeDepthsSurvive)
{
    AudioPluginAudioProcessor source, receiver;
    changeSound (source);
    setPlain (source, "GLIDE_TIME", 250.0f);
    setPlain (source, "F2_PAN", -0.5f);
    source.modMatrix.addRoute (lfo3, "F2_RES", -0.75f);
    source.modMatrix.addRoute (modEnvelope2, "GLIDE_TIME", -1.0f);
    source.modMatrix.addRoute (amplitudeEnvelopePeak, "E1_VOL", 0.001f);

    StateBlock::restore (receiver, StateBlock::stateOf (source));

    EXPECT_EQ (SoundSnapshot::of (receiver).differencesFrom (SoundSnapshot::of (source)), "");
    // changeSound leaves one route and three more are added, so 1 + 3 = 4.
    EXPECT_EQ (receiver.modMatrix.getRoutes().size(), 4u);
}

TEST (StateRoundTrip, ASoundWithEightHundredRoutesIsRestoredWhole)
{
    AudioPluginAudioProcessor source, receiver;
    ASSERT_EQ (addManyRoutes (source, 800), 800u);
    setPlain (source, "F1_CUTOFF", 500.0f);

    const auto block = StateBlock::stateOf (source);
    // restoreState reports success here; an 800-route state is accepted whole rather than refused
    // for its size.
    EXPECT_TRUE (receiver.restoreState (block.getData(), (int) block.getSize()));

    EXPECT_EQ (SoundSnapshot::of (receiver).differencesFrom (SoundSnapshot::of (source)), "");
}

TEST (StateRoundTrip, BlockHoldsTheParameterTreeWithTheRoutesAsLastChild)
{
    AudioPluginAudioProcessor processor;
    const auto block = StateBlock::stateOf (processor);

    // 9 bytes are the 4-byte magic, the 4-byte length and the closing zero, so a larger block
    // holds some text.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (block.getData()), StateBlock::magic);
    // The length word counts only the text: total size minus those 9 bytes, read little-endian
    // like the magic.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (block.getData(), 4)), block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    const auto text = StateBlock::textOf (processor);
    // The saved text holds no CR or LF, so it sits on one line.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "parameters");
    // Exactly one PARAM per catalogue parameter, in the first positions, and one more child for
    // the routes, which must come last.
    ASSERT_EQ (xml->getNumChildElements(), ParameterCatalogue::numParameters + 1);
    for (int i = 0; i < ParameterCatalogue::numParameters; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), "PARAM");

    const auto* routes = xml->getChildElement (ParameterCatalogue::numParameters);
    EXPECT_EQ (routes->getTagName(), "ModRoutes");
    ASSERT_EQ (routes->getNumChildElements(), 1);
    const auto* route = routes->getChildElement (0);
    // The source is stored as a plain integer; the default route's lfo1 is written as 0.
    EXPECT_EQ (route->getIntAttribute ("source"), 0);
    EXPECT_EQ (route->getStringAttribute ("dest"), "F1_CUTOFF");
    // The parsed depth equals the float 0.4 widened to double, so the written text carries the
    // float's value exactly.
    EXPECT_EQ (route->getDoubleAttribute ("depth"), (double) 0.4f);
}

TEST (StateRoutes, EmptyRouteListRemovesTheReceiversRoutes)
{
    AudioPluginAudioProcessor source, receiver;
    source.modMatrix.removeRoute (lfo1, "F1_CUTOFF");
    // A source with no routes still writes an empty ModRoutes element, which is what tells the
    // receiver to clear its own list.
    ASSERT_TRUE (StateBlock::textOf (source).contains ("<ModRoutes/>"));

    StateBlock::restore (receiver, StateBlock::stateOf (source));

    EXPECT_TRUE (receiver.modMatrix.getRoutes().empty());
}

// A document with no ModRoutes child leaves the routes alone while its parameter entries are still
// applied.
TEST (StateRoutes, MissingRouteListKeepsTheReceiversRoutes)
{
    AudioPluginAudioProcessor receiver;
    changeSound (receiver);
    const auto routesBefore = receiver.modMatrix.getRoutes();

    StateBlock::restore (receiver, StateBlock::wrap (documentWith (paramEntry ("F1_CUTOFF", "1000"))));

    EXPECT_EQ (rawValue (receiver, "F1_CUTOFF"), 1000.0f);
    ASSERT_EQ (receiver.modMatrix.getRoutes().size(), routesBefore.size());
    EXPECT_TRUE (SoundSnapshot::sameRoute (receiver.modMatrix.getRoutes()[0], routesBefore[0]));
}

// source and depth are the attribute texts written into the entry; expectedSource and
// expectedDepth count only when kept is true.
struct RouteCase
{
    const char* source;
    const char* depth;
    bool kept;
    int expectedSource;
    float expectedDepth;
};

void PrintTo (const RouteCase& c, std::ostream* out) { *out << "source " << c.source << ", depth " << c.depth; }

class StateRouteEntries : public ::testing::TestWithParam<RouteCase> {};

// The neighbours must come through in order whatever happens to the middle entry, and the Other
// child is skipped, never counted as a route.
TEST_P (StateRouteEntries, NonFiniteEntriesAreDroppedAndDepthsClamped)
{
    const auto& c = GetParam();
    AudioPluginAudioProcessor receiver;

    // The entry under test sits between two plain routes and a child of another type.
    const auto routes = juce::String ("<ModRoutes><Route source=\"0\" dest=\"F1_CUTOFF\" depth=\"0.5\"/><Other/>")
                        + "<Route source=\"" + c.source + "\" dest=\"F2_CUTOFF\" depth=\"" + c.depth + "\"/>"
                        + "<Route source=\"1\" dest=\"E1_VOL\" depth=\"-0.5\"/></ModRoutes>";
    StateBlock::restore (receiver, StateBlock::wrap (documentWith (routes)));

    const auto loaded = receiver.modMatrix.getRoutes();
    // Three routes when the middle entry is kept, two when it is dropped.
    ASSERT_EQ (loaded.size(), c.kept ? 3u : 2u);
    EXPECT_EQ (loaded.front().dest, "F1_CUTOFF");
    EXPECT_EQ (loaded.back().dest, "E1_VOL");
    EXPECT_EQ (loaded.back().depth, -0.5f);
    if (c.kept)
    {
        EXPECT_EQ (loaded[1].source, c.expectedSource);
        EXPECT_EQ (loaded[1].depth, c.expectedDepth);
    }
}

// Rows: non-finite depths are dropped, and so is "1e400", which overflows even a double; "1e39"
// and "2.5" are kept and clamped to 1, "-1e39" to -1; "abc" reads as 0 and is kept; a "nan" source
// drops the entry, while source 9 is kept as written.
INSTANTIATE_TEST_SUITE_P (Entries, StateRouteEntries, ::testing::Values (
    RouteCase { "2", "-0.25", true, 2, -0.25f },
    RouteCase { "2", "nan", false, 0, 0.0f },
    RouteCase { "2", "inf", false, 0, 0.0f },
    RouteCase { "2", "-inf", false, 0, 0.0f },
    RouteCase { "2", "1e400", false, 0, 0.0f },
    RouteCase { "2", "1e39", true, 2, 1.0f },
    RouteCase { "2", "-1e39", true, 2, -1.0f },
    RouteCase { "2", "2.5", true, 2, 1.0f },
    RouteCase { "2", "abc", true, 2, 0.0f },
    RouteCase { "nan", "0.5", false, 0, 0.0f },
    RouteCase { "9", "0.5", true, 9, 0.5f }));

// Where the expected value comes from: the value set before the restore, the parameter range's
// start or end, or the row's exact field.
enum class Expect { current, rangeStart, rangeEnd, exact };

struct ValueCase
{
    const char* id;
    float current;
    const char* stored;
    Expect expect;
    float exact = 0.0f;
};

void PrintTo (const ValueCase& c, std::ostream* out) { *out << c.id << " = " << c.stored; }

class StateParameterValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P (StateParameterValues, NonFiniteValuesKeepTheCurrentOneAndOthersAreClamped)
{
    const auto& c = GetParam();
    AudioPluginAudioProcessor receiver;
    // The value is set before the restore, so a dropped entry has to leave this value in place and
    // not the default.
    setPlain (receiver, c.id, c.current);
    const auto current = rawValue (receiver, c.id);
    // The range gives the clamping bounds; for F1_CUTOFF, a stored "25000" is expected at
    // range.end and "-5" at range.start.
    const auto& range = receiver.parameters.getParameter (c.id)->getNormalisableRange();

    StateBlock::restore (receiver, StateBlock::wrap (documentWith (paramEntry (c.id, c.stored))));

    const float expected = c.expect == Expect::current ? current
                         : c.expect == Expect::rangeStart ? range.start
                         : c.expect == Expect::rangeEnd ? range.end
                                                        : c.exact;
    EXPECT_EQ (rawValue (receiver, c.id), expected);
    EXPECT_EQ (SoundSnapshot::unsafeValuesIn (receiver), "");

    // The tree must hold what the parameter holds, or the next save would write the bad text back.
    AudioPluginAudioProcessor next;
    // The second processor loads what the first one now saves, so that the value it gets comes
    // from the tree and not only from the live parameter.
    StateBlock::restore (next, StateBlock::stateOf (receiver));
    EXPECT_EQ (rawValue (next, c.id), expected);
}

// Rows: every non-finite spelling, including "NaN" and the double overflow "1e400", keeps the
// current value; finite values past either end, however large, land on that end, for continuous,
// choice and on/off parameters alike.
INSTANTIATE_TEST_SUITE_P (Values, StateParameterValues, ::testing::Values (
    ValueCase { "F1_CUTOFF", 500.0f, "1234", Expect::exact, 1234.0f },
    ValueCase { "F1_CUTOFF", 500.0f, "nan", Expect::current },
    ValueCase { "F1_CUTOFF", 500.0f, "inf", Expect::current },
    ValueCase { "F1_CUTOFF", 500.0f, "-inf", Expect::current },
    ValueCase { "F1_CUTOFF", 500.0f, "1e400", Expect::current },
    ValueCase { "F1_CUTOFF", 500.0f, "1e39", Expect::rangeEnd },
    ValueCase { "F1_CUTOFF", 500.0f, "-1e39", Expect::rangeStart },
    ValueCase { "F1_CUTOFF", 500.0f, "25000", Expect::rangeEnd },
    ValueCase { "F1_CUTOFF", 500.0f, "-5", Expect::rangeStart },
    ValueCase { "GLIDE_TIME", 250.0f, "-1e39", Expect::rangeStart },
    ValueCase { "LFO1_RATE_HZ", 3.0f, "NaN", Expect::current },
    ValueCase { "E1_O1_WAVE", 2.0f, "99", Expect::rangeEnd },
    ValueCase { "E1_O1_WAVE", 2.0f, "nan", Expect::current },
    ValueCase { "E1_ON", 0.0f, "-3", Expect::rangeStart },
    ValueCase { "E1_ON", 0.0f, "inf", Expect::current }));

// Parameters missing from the document keep the values set before, and those values must still be
// in the tree that the next save writes.
TEST (StateParameters, ParametersTheStateDoesNotNameKeepTheirValuesThroughTheNextSave)
{
    AudioPluginAudioProcessor receiver;
    setPlain (receiver, "F2_CUTOFF", 700.0f);
    setPlain (receiver, "E1_O1_WAVE", 3.0f);

    StateBlock::restore (receiver, StateBlock::wrap (documentWith (paramEntry ("F1_CUTOFF", "1000"))));
    AudioPluginAudioProcessor next;
    StateBlock::restore (next, StateBlock::stateOf (receiver));

    EXPECT_EQ (rawValue (next, "F1_CUTOFF"), 1000.0f);
    EXPECT_EQ (rawValue (next, "F2_CUTOFF"), 700.0f);
    EXPECT_EQ (rawValue (next, "E1_O1_WAVE"), 3.0f);
}

// The root is named "Sound" and has an attribute, yet the document is taken: the cutoff and the
// route are applied.
TEST (StateParameters, AnyRootNameIsAcceptedAndTheLiveTreeKeepsItsShape)
{
    AudioPluginAudioProcessor receiver;
    const auto text = "<Sound extra=\"1\">" + paramEntry ("F1_CUTOFF", "1000") + paramEntry ("NO_SUCH_ID", "5")
                      + "<ModRoutes><Route source=\"1\" dest=\"F2_RES\" depth=\"0.2\"/></ModRoutes></Sound>";

    StateBlock::restore (receiver, StateBlock::wrap (text));

    EXPECT_EQ (rawValue (receiver, "F1_CUTOFF"), 1000.0f);
    ASSERT_EQ (receiver.modMatrix.getRoutes().size(), 1u);
    const auto& live = receiver.parameters.state;
    // The live tree still has the "parameters" type and one child per catalogue parameter, with no
    // ModRoutes copy and no entry for the unknown NO_SUCH_ID.
    EXPECT_EQ (live.getType().toString(), "parameters");
    EXPECT_EQ (live.getNumChildren(), ParameterCatalogue::numParameters);
    EXPECT_FALSE (live.getChildWithName ("ModRoutes").isValid());
    EXPECT_FALSE (live.getChildWithProperty ("id", "NO_SUCH_ID").isValid());
}

// make builds the block and may use sample, which has a changed cutoff, so if a refused block were
// taken by mistake, the receiver's sound would change.
struct RejectedBlock
{
    const char* name;
    std::function<juce::MemoryBlock (AudioPluginAudioProcessor& sample)> make;
};

void PrintTo (const RejectedBlock& c, std::ostream* out) { *out << c.name; }

class StateRejection : public ::testing::TestWithParam<RejectedBlock> {};

TEST_P (StateRejection, LeavesEverythingAsItWas)
{
    AudioPluginAudioProcessor sample, receiver;
    setPlain (sample, "F1_CUTOFF", 1500.0f);
    changeSound (receiver);
    const auto before = SoundSnapshot::of (receiver);
    // A copy of the tree is taken as well as the snapshot, so that a refused block also must not
    // leave changed text behind in the tree.
    const auto treeBefore = receiver.parameters.copyState();

    StateBlock::restore (receiver, GetParam().make (sample));

    EXPECT_EQ (SoundSnapshot::of (receiver).differencesFrom (before), "");
    EXPECT_TRUE (receiver.parameters.copyState().isEquivalentTo (treeBefore));
}

namespace
{
    // Overwrites 4 bytes of a copy of the block with the word in little-endian order: offset 0 is
    // the magic and offset 4 is the text length.
    juce::MemoryBlock withHeaderWord (juce::MemoryBlock block, int offset, juce::uint32 word)
    {
        const auto littleEndian = juce::ByteOrder::swapIfBigEndian (word);
        block.copyFrom (&littleEndian, offset, sizeof (littleEndian));
        return block;
    }

    // Puts a valid PARAM entry under depth nested elements, so the only thing wrong with the
    // document is how deep it goes.
    juce::String deeplyNested (int depth)
    {
        return "<parameters>" + juce::String::repeatedString ("<a>", depth) + paramEntry ("F1_CUTOFF", "1000")
               + juce::String::repeatedString ("</a>", depth) + "</parameters>";
    }

    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    juce::MemoryBlock randomBytes (int size, juce::int64 seed)
    {
        juce::Random random (seed);
        juce::MemoryBlock block ((size_t) size);
        random.fillBitsRandomly (block.getData(), block.getSize());
        return block;
    }
}

// Each case is named after its name field, through CaseName.
INSTANTIATE_TEST_SUITE_P (Blocks, StateRejection, ::testing::Values (
    RejectedBlock { "RandomBytes", [] (auto&) { return randomBytes (4096, 7); } },
    RejectedBlock { "RandomBytesAfterTheMagic", [] (auto&) {
        return withHeaderWord (randomBytes (4096, 11), 0, StateBlock::magic); } },
    RejectedBlock { "OnlyTheHeader", [] (auto& s) {
        auto block = StateBlock::stateOf (s); block.setSize (8); return block; } },
    RejectedBlock { "WrongMagic", [] (auto& s) { return withHeaderWord (StateBlock::stateOf (s), 0, 0x21324357); } },
    RejectedBlock { "ZeroLength", [] (auto& s) { return withHeaderWord (StateBlock::stateOf (s), 4, 0); } },
    RejectedBlock { "NegativeLength", [] (auto& s) { return withHeaderWord (StateBlock::stateOf (s), 4, 0xffffffffu); } },
    RejectedBlock { "TruncatedText", [] (auto& s) {
        auto block = StateBlock::stateOf (s); block.setSize (block.getSize() / 2); return block; } },
    RejectedBlock { "NotXml", [] (auto&) { return StateBlock::wrap ("parameters F1_CUTOFF=1000"); } },
    RejectedBlock { "XmlOfAnotherKind", [] (auto&) {
        return StateBlock::wrap ("<settings><window width=\"800\"/><PARAM id=\"NOT_OURS\" value=\"1\"/></settings>"); } },
    RejectedBlock { "EmptyParameterTree", [] (auto&) { return StateBlock::wrap ("<parameters/>"); } },
    RejectedBlock { "ValueFromADeclaredEntity", [] (auto&) {
        // The DOCTYPE comes between the declaration and the root, and documentWith's own
        // declaration is cut off at "?>" so that the document has only one.
        return StateBlock::wrap ("<?xml version=\"1.0\"?><!DOCTYPE parameters [<!ENTITY v \"1000\">]>"
                                 + documentWith (paramEntry ("F1_CUTOFF", "&v;")).fromFirstOccurrenceOf ("?>", false, false)); } },
    RejectedBlock { "SelfReferencingEntity", [] (auto&) {
        return StateBlock::wrap ("<!DOCTYPE parameters [<!ENTITY a \"&a;&a;\">]><parameters>"
                                 + paramEntry ("F1_CUTOFF", "&a;") + "</parameters>"); } },
    RejectedBlock { "NestedDeeperThanTheParserCanRecurse", [] (auto&) {
        // 200000 levels of <a> around the one valid entry.
        return StateBlock::wrap (deeplyNested (200000)); } }),
    CaseName());

// Text that is not UTF-8 is refused wherever it stands, and the same document with a well-formed
// character in the same place is taken, so it is the encoding that is refused, not the place.
class StateTextEncoding : public ::testing::Test
{
protected:
    // The sound is moved off its defaults so that a refused document shows as no change, not as a
    // reset.
    StateTextEncoding() { changeSound (receiver); }

    // withBytesAt places the given bytes into a one-entry document at the chosen place; that entry
    // would move F1_CUTOFF to 1500.
    void restoreWith (const std::string& bytes, TextPlace place)
    {
        const auto document = "<parameters>" + paramEntry ("F1_CUTOFF", "1500") + "</parameters>";
        StateBlock::restore (receiver, StateBlock::wrap (withBytesAt (document, bytes, place)));
    }

    AudioPluginAudioProcessor receiver;
};

TEST_F (StateTextEncoding, MalformedSequencesAnywhereLeaveEverythingAsItWas)
{
    const auto before = SoundSnapshot::of (receiver);
    const auto treeBefore = receiver.parameters.copyState();

    // Every malformed case is tried at each of the three places; ASSERT stops at the first
    // failure, naming the case and the place.
    for (const auto& malformed : MalformedUtf8::cases())
        for (const auto place : { TextPlace::start, TextPlace::middle, TextPlace::end })
        {
            restoreWith (malformed.bytes, place);
            ASSERT_EQ (SoundSnapshot::of (receiver).differencesFrom (before), "") << malformed.name << nameOf (place);
            ASSERT_TRUE (receiver.parameters.copyState().isEquivalentTo (treeBefore)) << malformed.name << nameOf (place);
        }
}

TEST_F (StateTextEncoding, WellFormedCharactersInTheSamePlacesAreTaken)
{
    for (const auto place : { TextPlace::middle, TextPlace::end })
    {
        // The cutoff is reset to 500 on each pass, so that reading 1500 after the second pass
        // comes from that pass's own restore.
        setPlain (receiver, "F1_CUTOFF", 500.0f);
        // One well-formed three-byte sequence followed by one four-byte sequence.
        restoreWith ("\xe2\x82\xac\xf0\x9f\x8e\xb9", place);
        EXPECT_EQ (rawValue (receiver, "F1_CUTOFF"), 1500.0f) << nameOf (place);
    }
}

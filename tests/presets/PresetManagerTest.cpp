/*
 * Tests the preset manager's saving, loading, listing and deleting against a processor built fresh
 * for each test with an empty preset folder. Saves go through savePreset and are checked against
 * the files they leave behind, and loads are checked through SoundSnapshot comparisons of values
 * and routes. Parameterised suites supply the cases: names that resolve inside the folder, names
 * that escape it, files that must be refused, and delete targets. Failed writes are forced with a
 * per-process file-size limit. Several tests first save "Keep" so they can show that a refused
 * call leaves the current name unchanged.
 */
#include "state/SoundSnapshot.h"
#include "support/MalformedUtf8.h"
#include "support/ManyRoutes.h"
#include "support/ParameterAccess.h"
#include "support/PresetFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
    // Creates any missing parent folders before writing. The ASSERT only ends this helper, so the
    // calling test keeps running after a failed write and fails on its own checks.
    void writeText (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // Reads the raw bytes so that comparisons also catch differences in line endings and encoding,
    // which a string comparison might hide.
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // Lists folders as well as files, recursively, as paths relative to the given folder. Stray
    // directories therefore show up too. Sorting case-sensitively gives a stable order that can be
    // compared with the literal arrays in the tests.
    juce::StringArray pathsBelow (const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
            paths.add (entry.getRelativePathFrom (folder));
        paths.sort (false);
        return paths;
    }
}

// A processor whose preset folder starts out empty.
class PresetLibrary : public ::testing::Test
{
protected:
    void setPlain (const juce::String& id, float value) { setPlainParameter (processor.parameters, id, value); }

    float rawValue (const juce::String& id) { return rawParameter (processor.parameters, id); }

    // Members are initialised in declaration order, so the processor exists before presets binds a
    // reference to its preset manager.
    AudioPluginAudioProcessor processor;
    juce::File folder = emptyPresetFolder(); // without the factory presets a new folder gets
    PresetManager& presets = processor.getPresetManager();
};

TEST_F (PresetLibrary, SaveWritesTheWholeSoundIntoANewCategoryFolderInJucesDefaultXmlFormat)
{
    // Shows that savePreset itself creates the missing category folder.
    ASSERT_FALSE (folder.getChildFile ("Bass").exists());
    setPlain ("F1_CUTOFF", 1000.0f);
    processor.modMatrix.addRoute (lfo2, "E1_VOL", -0.5f);

    ASSERT_TRUE (presets.savePreset ("Wobble", "Bass"));

    const auto file = folder.getChildFile ("Bass").getChildFile ("Wobble.preset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (presets.getCurrentPresetName(), "Wobble");

    // The reference is the parameter tree with the mod-matrix tree appended last, written with
    // writeTo's default options. Matching bytes means the saved file holds exactly that tree in
    // that format.
    auto expected = processor.parameters.copyState();
    expected.appendChild (processor.modMatrix.toValueTree(), nullptr);
    const auto reference = folder.getChildFile ("reference.xml");
    ASSERT_TRUE (expected.createXml()->writeTo (reference));
    EXPECT_EQ (bytesOf (file), bytesOf (reference));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Once every CRLF pair is removed, no lone CR or LF may remain, so every line break in the
    // file is CRLF.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1);
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "parameters");
    EXPECT_EQ (xml->getChildElement (xml->getNumChildElements() - 1)->getTagName(), "ModRoutes");
}

// One save case: the name and category passed to savePreset, and where the file is expected,
// relative to the preset folder.
struct InsideCase
{
    const char* name;
    const char* category;
    const char* relativePath;
};

// gtest uses this overload when it prints a parameter, so failures show the name and category
// rather than raw bytes.
void PrintTo (const InsideCase& c, std::ostream* out) { *out << '"' << c.name << "\" in \"" << c.category << '"'; }

class PresetNamesInsideTheFolder : public PresetLibrary, public ::testing::WithParamInterface<InsideCase> {};

TEST_P (PresetNamesInsideTheFolder, AreSavedWhereTheyResolve)
{
    const auto& c = GetParam();

    ASSERT_TRUE (presets.savePreset (c.name, c.category));

    const auto file = folder.getChildFile (c.relativePath);
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    // Also checks that the static listing finds the file just written, wherever the name put it.
    EXPECT_TRUE (PresetManager::listPresets().contains (file));
    EXPECT_EQ (presets.getCurrentPresetName(), c.name);
}

// Traces: "Bass/" loses its trailing slash; ".." plus ".preset" gives the plain file "...preset";
// "Bass/../Lead" normalises to Lead; an empty category saves at the top of the folder.
INSTANTIATE_TEST_SUITE_P (Names, PresetNamesInsideTheFolder, ::testing::Values (
    InsideCase { "Wobble", "", "Wobble.preset" },
    InsideCase { "Wobble", "Bass", "Bass/Wobble.preset" },
    InsideCase { "", "Bass", "Bass/.preset" },
    InsideCase { "Wobble", "Bass/", "Bass/Wobble.preset" },
    InsideCase { "Wo bble", "Bass Line", "Bass Line/Wo bble.preset" },
    InsideCase { "Deep/Wobble", "Bass", "Bass/Deep/Wobble.preset" },
    InsideCase { "..", "", "...preset" },
    InsideCase { "Wobble", "./Bass", "Bass/Wobble.preset" },
    InsideCase { "Wobble", "Bass/../Lead", "Lead/Wobble.preset" }));

struct EscapeCase
{
    const char* name;
    const char* category;
};

void PrintTo (const EscapeCase& c, std::ostream* out) { *out << '"' << c.name << "\" in \"" << c.category << '"'; }

class PresetPathEscapes : public PresetLibrary, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P (PresetPathEscapes, AreRefusedWithoutWritingAnything)
{
    const auto& c = GetParam();
    // The earlier save makes "Keep" the current name, which the refused save must not replace.
    ASSERT_TRUE (presets.savePreset ("Keep", ""));
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // Takes a recursive snapshot of the home folder, so a file written anywhere under it shows up
    // as a difference.
    const auto homeBefore = pathsBelow (home);

    // Where a plain getChildFile would have put the file.
    const auto categoryFolder = juce::String (c.category).isEmpty() ? folder : folder.getChildFile (c.category);
    const auto escaped = categoryFolder.getChildFile (juce::String (c.name) + ".preset");
    // These two guards prove each case really resolves outside the folder and starts out absent.
    // Without them, the later absence check could pass for the wrong reason.
    ASSERT_FALSE (escaped.isAChildOf (folder)) << escaped.getFullPathName();
    ASSERT_FALSE (escaped.exists()) << escaped.getFullPathName();

    EXPECT_FALSE (presets.savePreset (c.name, c.category));

    EXPECT_FALSE (escaped.exists()) << escaped.getFullPathName();
    EXPECT_EQ (pathsBelow (home), homeBefore);
    EXPECT_EQ (presets.getCurrentPresetName(), "Keep");
    // Cleanup in case the save wrongly wrote the file.
    escaped.deleteFile();
}

// For example, "x/../../../Wobble" in "Bass" becomes Bass/x, then Bass, then the folder, then one
// level above it, so it leaves the folder.
INSTANTIATE_TEST_SUITE_P (Names, PresetPathEscapes, ::testing::Values (
    EscapeCase { "/Wobble", "" },
    EscapeCase { "../Wobble", "" },
    EscapeCase { "../../Wobble", "" },
    EscapeCase { "Bass/../../Wobble", "" },
    EscapeCase { "~/Wobble", "" },
    EscapeCase { "Wobble", ".." },
    EscapeCase { "Wobble", "../Elsewhere" },
    EscapeCase { "Wobble", "Bass/../../.." },
    EscapeCase { "Wobble", "/" },
    EscapeCase { "Wobble", "/tmp" },
    EscapeCase { "Wobble", "~" },
    EscapeCase { "Wobble", "Bass/../.." },
    EscapeCase { "x/../../../Wobble", "Bass" }));

TEST_F (PresetLibrary, SavingTheSameNameTwiceReplacesTheFirstFile)
{
    setPlain ("F1_CUTOFF", 1000.0f);
    ASSERT_TRUE (presets.savePreset ("Wobble", "Bass"));
    setPlain ("F1_CUTOFF", 2000.0f);
    ASSERT_TRUE (presets.savePreset ("Wobble", "Bass"));
    setPlain ("F1_CUTOFF", 50.0f);

    // Only one file remains, and loading it gives 2000, so the second save replaced the first in
    // place.
    EXPECT_EQ (pathsBelow (folder), juce::StringArray ({ "Bass", "Bass/Wobble.preset" }));
    ASSERT_TRUE (presets.loadPreset (folder.getChildFile ("Bass/Wobble.preset")));
    EXPECT_EQ (rawValue ("F1_CUTOFF"), 2000.0f);
}

TEST_F (PresetLibrary, ListsPresetFilesAtAnyDepthIncludingHiddenOnesAndNothingElse)
{
    // Mixes files with other extensions, a file named just "preset", and a folder named like a
    // preset. Only real .preset files at any depth, hidden ones included, may be listed.
    for (auto path : { "Top.preset", ".Hidden.preset", "Cat/One.preset", "Cat/Sub/Two.preset",
                       "Cat/Sub/Deeper/Three.preset", "notes.txt", "Cat/preset", "Folder.preset/Inner.preset" })
        writeText (folder.getChildFile (path), "<parameters/>");

    juce::StringArray listed;
    for (const auto& file : PresetManager::listPresets())
        listed.add (file.getRelativePathFrom (folder));
    listed.sort (false);

    EXPECT_EQ (listed, juce::StringArray ({ ".Hidden.preset", "Cat/One.preset", "Cat/Sub/Deeper/Three.preset",
                                            "Cat/Sub/Two.preset", "Folder.preset/Inner.preset", "Top.preset" }));
}

TEST_F (PresetLibrary, ASymbolicLinkBackIntoTheFolderDoesNotRepeatTheListing)
{
    writeText (folder.getChildFile ("Cat/Top.preset"), "<parameters/>");
    // Cat/Loop links back to the preset folder itself. Following it would list
    // Cat/Loop/Cat/Top.preset, and so on without end.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("Cat/Loop"), false));

    const auto listed = PresetManager::listPresets();

    ASSERT_EQ (listed.size(), 1);
    EXPECT_EQ (listed[0], folder.getChildFile ("Cat/Top.preset"));
}

TEST_F (PresetLibrary, LoadRestoresValuesRoutesAndTheName)
{
    setPlain ("F1_CUTOFF", 1000.0f);
    setPlain ("E1_O2_WAVE", 3.0f);
    processor.modMatrix.addRoute (lfo3, "F2_RES", -0.75f);
    ASSERT_TRUE (presets.savePreset ("Lead", "Synth"));
    // The snapshot is taken right after saving Lead. Saving "Other" next changes the current name,
    // so the final name check shows the load set it.
    const auto saved = SoundSnapshot::of (processor);
    ASSERT_TRUE (presets.savePreset ("Other", ""));

    setPlain ("F1_CUTOFF", 50.0f);
    setPlain ("E1_O2_WAVE", 0.0f);
    processor.modMatrix.removeRoute (lfo1, "F1_CUTOFF");

    ASSERT_TRUE (presets.loadPreset (folder.getChildFile ("Synth/Lead.preset")));
    EXPECT_EQ (SoundSnapshot::of (processor).differencesFrom (saved), "");
    EXPECT_EQ (presets.getCurrentPresetName(), "Lead");
}

TEST_F (PresetLibrary, APresetWithEightHundredRoutesLoadsWhole)
{
    // addManyRoutes returns how many routes it added, so the assertion ensures the preset really
    // carries 800.
    ASSERT_EQ (addManyRoutes (processor, 800), 800u);
    setPlain ("F1_CUTOFF", 1000.0f);
    ASSERT_TRUE (presets.savePreset ("Crowded", "Pads"));
    const auto saved = SoundSnapshot::of (processor);

    // A separate processor loads the file, so nothing carried over from the saving processor can
    // hide a missing route.
    AudioPluginAudioProcessor other;
    ASSERT_TRUE (other.getPresetManager().loadPreset (folder.getChildFile ("Pads/Crowded.preset")));

    EXPECT_EQ (SoundSnapshot::of (other).differencesFrom (saved), "");
}

TEST_F (PresetLibrary, LoadWithoutRoutesChangesTheValuesAndKeepsTheRoutes)
{
    processor.modMatrix.addRoute (lfo2, "E1_VOL", -0.5f);
    const auto routes = processor.modMatrix.getRoutes();
    const auto file = folder.getChildFile ("Plain.preset");
    // This hand-written preset has no ModRoutes child, so the load may touch only parameter
    // values.
    writeText (file, "<parameters><PARAM id=\"F1_CUTOFF\" value=\"1000\"/></parameters>");

    ASSERT_TRUE (presets.loadPreset (file));

    EXPECT_EQ (rawValue ("F1_CUTOFF"), 1000.0f);
    const auto after = processor.modMatrix.getRoutes();
    ASSERT_EQ (after.size(), routes.size());
    // Compares the routes pairwise in order, so a load that reordered routes would also fail.
    for (size_t i = 0; i < routes.size(); ++i)
        EXPECT_TRUE (SoundSnapshot::sameRoute (after[i], routes[i]));
}

struct LoadedNameCase
{
    const char* fileName;
    const char* expectedName;
};

class PresetLoadedName : public PresetLibrary, public ::testing::WithParamInterface<LoadedNameCase> {};

TEST_P (PresetLoadedName, IsTheFileNameUpToItsLastDot)
{
    const auto file = folder.getChildFile (GetParam().fileName);
    writeText (file, "<parameters><PARAM id=\"F1_CUTOFF\" value=\"1000\"/></parameters>");

    ASSERT_TRUE (presets.loadPreset (file));

    EXPECT_EQ (presets.getCurrentPresetName(), GetParam().expectedName);
}

// The name is the file name without its last extension: "Wob.ble.preset" keeps "Wob.ble", a file
// with no extension keeps its whole name, and ".preset" gives an empty name.
INSTANTIATE_TEST_SUITE_P (Files, PresetLoadedName, ::testing::Values (
    LoadedNameCase { "Wobble.preset", "Wobble" },
    LoadedNameCase { "Wob.ble.preset", "Wob.ble" },
    LoadedNameCase { "Wobble", "Wobble" },
    LoadedNameCase { "Wobble.xml", "Wobble" },
    LoadedNameCase { ".preset", "" }));

struct RefusedFile
{
    const char* label;
    // Builds the file when the test runs, because the preset folder only exists then. The
    // Truncated case also needs Keep.preset to have been saved first.
    std::function<juce::File (const juce::File& presetFolder)> make;
};

void PrintTo (const RefusedFile& c, std::ostream* out) { *out << c.label; }

class PresetRefusedFiles : public PresetLibrary, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P (PresetRefusedFiles, LoadReturnsFalseAndChangesNothing)
{
    // Keep is saved at 1000, then the live value moves to 700 and a route is added. Any partial
    // load would then show up in the snapshot or the raw tree.
    setPlain ("F1_CUTOFF", 1000.0f);
    ASSERT_TRUE (presets.savePreset ("Keep", ""));
    setPlain ("F1_CUTOFF", 700.0f);
    processor.modMatrix.addRoute (lfo2, "E1_VOL", -0.5f);
    const auto before = SoundSnapshot::of (processor);
    const auto treeBefore = processor.parameters.copyState();

    EXPECT_FALSE (presets.loadPreset (GetParam().make (folder)));

    EXPECT_EQ (SoundSnapshot::of (processor).differencesFrom (before), "");
    EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (treeBefore));
    EXPECT_EQ (presets.getCurrentPresetName(), "Keep");
}

namespace
{
    // Writes the text and hands back the same file, so each case's lambda stays a single
    // expression.
    juce::File fileWith (const juce::File& file, const juce::String& text)
    {
        writeText (file, text);
        return file;
    }
}

INSTANTIATE_TEST_SUITE_P (Files, PresetRefusedFiles, ::testing::Values (
    RefusedFile { "NotXml", [] (const juce::File& f) { return fileWith (f.getChildFile ("Text.preset"), "F1_CUTOFF=20"); } },
    RefusedFile { "Empty", [] (const juce::File& f) { return fileWith (f.getChildFile ("Empty.preset"), ""); } },
    RefusedFile { "Truncated", [] (const juce::File& f) {
        // Drops the last 400 characters of a real preset, so the text starts as valid XML but is
        // cut off before it closes.
        return fileWith (f.getChildFile ("Cut.preset"), f.getChildFile ("Keep.preset").loadFileAsString().dropLastCharacters (400)); } },
    RefusedFile { "XmlOfAnotherKind", [] (const juce::File& f) {
        return fileWith (f.getChildFile ("Other.preset"), "<settings><PARAM id=\"NOT_OURS\" value=\"3\"/></settings>"); } },
    RefusedFile { "DeclaredEntity", [] (const juce::File& f) {
        // The XML is well formed but declares an internal entity and uses it for a value, so the
        // load must refuse it rather than expand it.
        return fileWith (f.getChildFile ("Entity.preset"), "<!DOCTYPE parameters [<!ENTITY v \"20\">]>"
                                                           "<parameters><PARAM id=\"F1_CUTOFF\" value=\"&v;\"/></parameters>"); } },
    RefusedFile { "Missing", [] (const juce::File& f) { return f.getChildFile ("Missing.preset"); } },
    RefusedFile { "Folder", [] (const juce::File& f) {
        // A directory whose name ends in .preset, so the extension alone cannot tell it apart from
        // a preset file.
        auto folder = f.getChildFile ("Folder.preset"); folder.createDirectory(); return folder; } },
    RefusedFile { "NoPath", [] (const juce::File&) { return juce::File(); } }),
    [] (const auto& testCase) { return std::string (testCase.param.label); });

// A preset whose text is not UTF-8 is refused wherever the damage stands; the same file with a
// well-formed character in the same place loads.
TEST_F (PresetLibrary, MalformedTextAnywhereIsRefusedAndWellFormedTextInTheSamePlaceLoads)
{
    setPlain ("F1_CUTOFF", 1000.0f);
    ASSERT_TRUE (presets.savePreset ("Keep", ""));
    const auto document = folder.getChildFile ("Keep.preset").loadFileAsString();
    setPlain ("F1_CUTOFF", 700.0f);
    const auto before = SoundSnapshot::of (processor);
    const auto file = folder.getChildFile ("Damaged.preset");

    // With &&, a failed write counts as a refused load without loading at all.
    const auto load = [&] (const std::string& bytes, TextPlace place)
    {
        const auto text = withBytesAt (document, bytes, place);
        return file.replaceWithData (text.getData(), text.getSize()) && presets.loadPreset (file);
    };

    for (const auto& malformed : MalformedUtf8::cases())
        for (const auto place : { TextPlace::start, TextPlace::middle, TextPlace::end })
        {
            // ASSERT stops at the first failing case, so one fault does not flood the output with
            // a row for every case and place.
            ASSERT_FALSE (load (malformed.bytes, place)) << malformed.name << nameOf (place);
            ASSERT_EQ (SoundSnapshot::of (processor).differencesFrom (before), "") << malformed.name << nameOf (place);
            ASSERT_EQ (presets.getCurrentPresetName(), "Keep");
        }

    // Resetting to 700 before each load means reading 1000 afterwards proves that this particular
    // load took effect.
    for (const auto place : { TextPlace::middle, TextPlace::end })
    {
        setPlain ("F1_CUTOFF", 700.0f);
        // Well-formed multi-byte characters go in the same places that failed above.
        EXPECT_TRUE (load ("\xe2\x82\xac\xf0\x9f\x8e\xb9", place)) << nameOf (place);
        EXPECT_EQ (rawValue ("F1_CUTOFF"), 1000.0f) << nameOf (place);
    }
}

struct DeleteNameCase
{
    const char* deleted;
    bool clearsName;
};

class PresetDeleteName : public PresetLibrary, public ::testing::WithParamInterface<DeleteNameCase> {};

// After the three saves the current name is "Wobble" (from Bass). Deleting Lead/Wobble still
// clears it, because only the bare names are compared, not categories.
TEST_P (PresetDeleteName, ClearsTheCurrentNameWhenTheBareNamesMatch)
{
    ASSERT_TRUE (presets.savePreset ("Wobble", "Lead"));
    ASSERT_TRUE (presets.savePreset ("Other", "Bass"));
    ASSERT_TRUE (presets.savePreset ("Wobble", "Bass"));
    const auto file = folder.getChildFile (GetParam().deleted);

    EXPECT_TRUE (presets.deletePreset (file));

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (presets.getCurrentPresetName(), GetParam().clearsName ? "" : "Wobble");
}

INSTANTIATE_TEST_SUITE_P (Files, PresetDeleteName, ::testing::Values (
    DeleteNameCase { "Bass/Wobble.preset", true },
    DeleteNameCase { "Lead/Wobble.preset", true },
    DeleteNameCase { "Bass/Other.preset", false }));

struct DeleteTargetCase
{
    const char* label;
    const char* pathFromPresetFolder;
    bool isFolder;
    bool deleted;
};

class PresetDeleteTarget : public PresetLibrary, public ::testing::WithParamInterface<DeleteTargetCase> {};

TEST_P (PresetDeleteTarget, RemovesOnlyPresetFilesInsideTheFolder)
{
    const auto& c = GetParam();
    // Paths with ".." land outside the preset folder, so the test also checks deletes beyond it.
    const auto target = folder.getChildFile (c.pathFromPresetFolder);
    if (c.isFolder)
        ASSERT_TRUE (target.createDirectory());
    else
        writeText (target, "<parameters/>");

    EXPECT_EQ (presets.deletePreset (target), c.deleted);

    EXPECT_EQ (target.exists(), ! c.deleted);
    // Removes whatever the refused deletes left behind, including files outside the preset folder.
    target.deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (Targets, PresetDeleteTarget, ::testing::Values (
    DeleteTargetCase { "Top", "Top.preset", false, true },
    DeleteTargetCase { "Nested", "Cat/Sub/Deep.preset", false, true },
    DeleteTargetCase { "OtherExtension", "notes.txt", false, false },
    DeleteTargetCase { "Folder", "Folder.preset", true, false },
    DeleteTargetCase { "BesideTheFolder", "../Beside.preset", false, false },
    DeleteTargetCase { "InTheHomeFolder", "../../../Home.preset", false, false }),
    [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (PresetLibrary, SaveFailsWhenTheTargetCannotBeWritten)
{
    // A directory sits where the file would go, and a plain file named Bass blocks the category
    // folder, so neither save can write.
    ASSERT_TRUE (folder.getChildFile ("Wobble.preset").createDirectory());
    writeText (folder.getChildFile ("Bass"), "not a folder");

    EXPECT_FALSE (presets.savePreset ("Wobble", ""));
    EXPECT_EQ (presets.getCurrentPresetName(), "Wobble"); // set before the write, whatever its outcome
    EXPECT_FALSE (presets.savePreset ("Lead", "Bass"));
    EXPECT_EQ (presets.getCurrentPresetName(), "Lead");

    // Neither failed save left anything new in the folder.
    EXPECT_EQ (pathsBelow (folder), juce::StringArray ({ "Bass", "Wobble.preset" }));
}

// Caps the size any file of this process may grow to, so that writes fail part-way as on a full
// disk; the signal the kernel sends at the cap is ignored so that the write returns an error.
class FileSizeCap
{
public:
    explicit FileSizeCap (rlim_t bytes)
    {
        // SIGXFSZ would otherwise end the process when a write crosses the limit. Ignoring it
        // makes the write fail with an error instead.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit capped {};
        applied = getrlimit (RLIMIT_FSIZE, &previous) == 0;
        // Copies the previous limits so that only the soft limit changes and the hard limit is
        // kept.
        capped = previous;
        capped.rlim_cur = bytes;
        // applied stays false if either the read or the change of the limit failed, and the test
        // asserts on it.
        applied = applied && setrlimit (RLIMIT_FSIZE, &capped) == 0;
    }

    ~FileSizeCap()
    {
        // Restores the limit before the handler, the reverse of the order they were set in.
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    bool applied = false;

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

class PresetFailedWrite : public PresetLibrary, public ::testing::WithParamInterface<double> {};

TEST_P (PresetFailedWrite, LeavesTheExistingPresetIntact)
{
    ASSERT_TRUE (presets.savePreset ("Wobble", "Bass"));
    const auto file = folder.getChildFile ("Bass/Wobble.preset");
    const auto original = bytesOf (file);

    bool saved = true;
    {
        // The cap is a fraction of the saved file's size, truncated. For a 2000-byte file, 0.5
        // gives a cap of 1000 bytes.
        const FileSizeCap cap ((rlim_t) ((double) original.getSize() * GetParam()));
        ASSERT_TRUE (cap.applied);
        // The save runs inside this block so that the destructor lifts the cap before the checks
        // below read files.
        saved = presets.savePreset ("Wobble", "Bass");
    }

    // The original bytes survive unchanged, and no extra file is left beside them.
    EXPECT_FALSE (saved);
    ASSERT_EQ (bytesOf (file).getSize(), original.getSize());
    EXPECT_EQ (bytesOf (file), original);
    EXPECT_EQ (pathsBelow (folder), juce::StringArray ({ "Bass", "Bass/Wobble.preset" }));
}

// A cap of a few bytes fails the first write; one just short of the document fails only the
// last, where a short write raises no error of its own.
INSTANTIATE_TEST_SUITE_P (Caps, PresetFailedWrite, ::testing::Values (0.005, 0.5, 0.999));

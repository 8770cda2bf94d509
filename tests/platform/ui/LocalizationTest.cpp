// The texts by key in the player's language: the shipped languages, the
// English fallback for a missing text, the key itself when no language has
// it, the numbered places, and language files that are broken.
#include "platform/ui/Localization.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

// Resources and Localization hold static state, so this fixture puts the shipped content folder
// back and resets the texts after each test. The throw-away folder of TempDataDirTest gives the
// tests a place for language files of their own.
class LocalizationTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        // Taken before a test can swap the folder, because TearDown has no other source for the
        // shipped path.
        shippedContent_ = Resources::ContentDir();
        Localization::Reset();
    }
    void TearDown() override {
        Resources::SetContentDir(shippedContent_);
        // Names such as lang/en exist in both the shipped and the test folder, so a file cached
        // from one must not answer for the other.
        Resources::ClearCache();
        Localization::Reset();
        // Runs last because it deletes root_, and the test's content folder lies inside it.
        TempDataDirTest::TearDown();
    }
    /// A content folder of its own whose lang/ holds `files` (name → text).
    void UseLanguages(const std::vector<std::pair<std::string, std::string>>& files) {
        // The path is the same for the whole test, so a second call overwrites files of the same
        // name and leaves the others in place.
        const std::filesystem::path content = root_ / "content";
        std::filesystem::create_directories(content / "lang");
        for (const auto& [name, text] : files)
            std::ofstream(content / "lang" / name) << text;
        Resources::SetContentDir(content.string());
        Resources::ClearCache();
    }

    std::string shippedContent_;
};

TEST_F(LocalizationTest, TheShippedLanguagesLoadAndGermanHasEveryEnglishText) {
    EXPECT_TRUE(Localization::LoadFolder().empty());
    const auto& languages = Localization::Languages();
    // Stops the test here if the list is too short, since the next check indexes its first entry.
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages[0].code, "en") << "English is listed first";
    std::set<std::string> english;
    for (const auto& [key, text] : Resources::LoadJson("lang/en")->at("texts").items())
        english.insert(key);
    // English passes the key comparison trivially, but it stays in the loop so that its own texts
    // are checked for blanks too.
    for (const Localization::Language& language : languages) {
        std::set<std::string> keys;
        for (const auto& [key, text] :
             Resources::LoadJson("lang/" + language.code)->at("texts").items()) {
            keys.insert(key);
            EXPECT_FALSE(text.get<std::string>().empty()) << language.code << " " << key;
        }
        EXPECT_EQ(keys, english) << language.code << " has other keys than English";
    }
}

TEST_F(LocalizationTest, LooksUpByKeyFallsBackToEnglishAndThenToTheKey) {
    // German lacks Only/English, which forces the fallback, and its Keys/Taken uses {0} once where
    // English uses it twice.
    UseLanguages({{"en.json", R"({"language": "English", "texts": {
                      "Options/Title": "Options", "Only/English": "Only in English",
                      "Keys/Taken": "{0} is already used for {1}; {0} stays"}})"},
                  {"de.json", R"({"language": "Deutsch", "texts": {
                      "Options/Title": "Optionen",
                      "Keys/Taken": "{0} gehört schon zu {1}"}})"}});
    LogRecorder log;
    EXPECT_TRUE(Localization::LoadFolder().empty());
    EXPECT_EQ(Localization::Current(), "en");
    EXPECT_EQ(Localization::Get("Options/Title"), "Options");

    int announced = 0;
    // The listener holds a reference to a local counter, so it has to be removed before the test
    // returns.
    const auto token = Localization::languageChanged.AddListener([&] { ++announced; });
    EXPECT_TRUE(Localization::SetLanguage("de"));
    EXPECT_TRUE(Localization::SetLanguage("de"));
    EXPECT_EQ(announced, 1) << "choosing the language shown already announces nothing";
    EXPECT_FALSE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Current(), "de") << "an unknown language changes nothing";
    Localization::languageChanged.RemoveListener(token);

    struct Case {
        const char* key;
        const char* shown;
    };
    // One row for each step of the lookup with German chosen: found in German, found only in
    // English, found nowhere.
    const Case cases[] = {
        {"Options/Title", "Optionen"},
        {"Only/English", "Only in English"},
        {"Not/Anywhere", "Not/Anywhere"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::Get(c.key), c.shown) << c.key;
    EXPECT_TRUE(Localization::Has("Only/English"));
    EXPECT_FALSE(Localization::Has("Not/Anywhere"));
    EXPECT_TRUE(log.Has(LogType::Warning, "no de text for \"Only/English\""));
    EXPECT_TRUE(log.Has(LogType::Warning, "no text for \"Not/Anywhere\""));

    EXPECT_EQ(Localization::Format("Keys/Taken", {"K", "Kneel"}), "K gehört schon zu Kneel");
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Format("Keys/Taken", {"K", "Kneel"}),
              "K is already used for Kneel; K stays")
        << "a place may come twice";
    // Filling is a single pass: {0} becomes the literal {1}, which is then left alone. Replacing
    // place after place over the whole text would give "x and x" instead.
    EXPECT_EQ(Localization::Fill("{0} and {1}", {"{1}", "x"}), "{1} and x")
        << "a value is not filled again";
}

// Each of the three bad files fails differently: de has a number for a text, fr breaks off in the
// middle of the JSON, and nl does not name its language. One problem is expected for each, and
// English still loads.
TEST_F(LocalizationTest, BrokenLanguageFilesAreLeftOutAndNamed) {
    UseLanguages({{"en.json", R"({"language": "English", "texts": {"A": "a"}})"},
                  {"de.json", R"({"language": "Deutsch", "texts": {"A": 3}})"},
                  {"fr.json", R"({"language": "Français", "texts": )"},
                  {"nl.json", R"({"texts": {"A": "a"}})"}});
    const std::vector<std::string> problems = Localization::LoadFolder();
    EXPECT_EQ(problems.size(), 3u);
    ASSERT_EQ(Localization::Languages().size(), 1u);
    EXPECT_FALSE(Localization::SetLanguage("de"));
    EXPECT_EQ(Localization::Get("A"), "a");

    // This replaces en.json with valid JSON of the wrong shape. The other three files are still
    // there from the first call and are removed by hand, so that the folder holds only the bad
    // English file.
    UseLanguages({{"en.json", "[]"}});
    std::filesystem::remove(root_ / "content/lang/de.json");
    std::filesystem::remove(root_ / "content/lang/fr.json");
    std::filesystem::remove(root_ / "content/lang/nl.json");
    const std::vector<std::string> none = Localization::LoadFolder();
    // Calling back() on an empty vector is undefined, so the test must stop here if no problem was
    // reported.
    ASSERT_FALSE(none.empty());
    EXPECT_NE(none.back().find("no English texts"), std::string::npos) << none.back();
    EXPECT_EQ(Localization::Get("A"), "A") << "without texts the key is shown, never a blank";
}

}  // namespace

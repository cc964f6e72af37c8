// Settings files: rewrites keep what this program does not know, missing
// files give defaults, and a write never leaves half a file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/suite/ini_file.h"
#include "platform/suite/settings_files.h"
#include "support/temp_dir.h"

using namespace vtl;
using namespace vtl::suite;
namespace fs = std::filesystem;

TEST(IniFile, RewriteKeepsUnknownSectionsEntriesCommentsAndMalformedLines) {
    test::TempDir dir;
    const std::string original =
        "; written by the suite\r\n"
        "[Brennick Systems Vantrel]\r\n"
        "MOD:Reinsert = 0\r\n"
        "GL:Something=keep me\r\n"
        "this line is not an entry\r\n"
        "[Other Module]\r\n"
        "Width=400\r\n"
        "[broken section\r\n";
    dir.write("VTSetup.ini", original);
    IniFile ini(dir.file("VTSetup.ini"));
    EXPECT_EQ(ini.getInt("Brennick Systems Vantrel", "MOD:Reinsert", 1), 0);
    EXPECT_FALSE(ini.get("Brennick Systems Vantrel", "this line is not an entry").has_value());
    EXPECT_FALSE(ini.get("Other Module", "[broken section").has_value());

    ASSERT_TRUE(ini.set("brennick systems vantrel", "mod:reinsert", "1"));  // names ignore case
    ASSERT_TRUE(ini.set("Brennick Systems Vantrel", "AttachmentCaption", "T"));
    ASSERT_TRUE(ini.set("New Section", "Left", "12"));

    EXPECT_EQ(dir.read("VTSetup.ini"),
              "; written by the suite\r\n"
              "[Brennick Systems Vantrel]\r\n"
              "MOD:Reinsert=1\r\n"
              "GL:Something=keep me\r\n"
              "AttachmentCaption=T\r\n"
              "this line is not an entry\r\n"
              "[Other Module]\r\n"
              "Width=400\r\n"
              "[broken section\r\n"
              "\r\n"
              "[New Section]\r\n"
              "Left=12\r\n");

    IniFile again(dir.file("VTSetup.ini"));
    EXPECT_EQ(again.get("Other Module", "Width", ""), "400");
    EXPECT_EQ(again.get("BRENNICK SYSTEMS VANTREL", "attachmentcaption", ""), "T");
    EXPECT_EQ(again.get("New Section", "Left", ""), "12");
}

TEST(IniFile, MissingFileGivesDefaultsAndIsMadeOnFirstWrite) {
    test::TempDir dir;
    IniFile ini(dir.file("vtlpo.INI"));
    EXPECT_TRUE(ini.isOpen());
    EXPECT_EQ(ini.getInt("BrowsePOMaster", "Width", 640), 640);
    EXPECT_EQ(ini.get("BrowsePOMaster", "Maximize", "no"), "no");
    EXPECT_FALSE(fs::exists(dir.file("vtlpo.INI"))) << "reading creates nothing";
    ASSERT_TRUE(ini.setInt("BrowsePOMaster", "Width", 800));
    EXPECT_EQ(dir.read("vtlpo.INI"), "[BrowsePOMaster]\nWidth=800\n");
}

TEST(IniFile, NumbersThatAreNotNumbersGiveTheFallback) {
    IniFile ini;
    ini.parse("[S]\nA=12\nB=12x\nC=\nD=-3\nE=+4\n");
    EXPECT_EQ(ini.getInt("S", "A", 7), 12);
    EXPECT_EQ(ini.getInt("S", "B", 7), 7);
    EXPECT_EQ(ini.getInt("S", "C", 7), 7);
    EXPECT_EQ(ini.getInt("S", "D", 7), -3);
    EXPECT_EQ(ini.getInt("S", "E", 7), 4);
}

TEST(IniFile, EntriesBeforeAnySectionAndDuplicates) {
    IniFile ini;
    ini.parse("Top=1\n[S]\nA=first\nA=second\n[s]\nB=2\n");
    EXPECT_EQ(ini.get("", "Top", ""), "1");
    EXPECT_EQ(ini.get("S", "A", ""), "first");
    EXPECT_EQ(ini.get("S", "B", ""), "2") << "a section named twice is one section";
    EXPECT_EQ(ini.sections(), std::vector<std::string>{"S"});
    EXPECT_EQ(ini.entries("S"), (std::vector<std::string>{"A", "B"}));
    ini.set("", "Top2", "x");
    EXPECT_EQ(ini.text(), "Top=1\nTop2=x\n[S]\nA=first\nA=second\n[s]\nB=2\n");
}

TEST(IniFile, RemoveEntryAndSection) {
    test::TempDir dir;
    dir.write("a.ini", "[A]\nx=1\ny=2\n; about B\n[B]\nz=3\n[C]\nw=4\n");
    IniFile ini(dir.file("a.ini"));
    ASSERT_TRUE(ini.remove("A", "X"));
    ASSERT_TRUE(ini.removeSection("b"));
    EXPECT_EQ(dir.read("a.ini"), "[A]\ny=2\n; about B\n[C]\nw=4\n");
}

TEST(IniFile, FailedWriteLeavesNoTemporaryAndKeepsTheValueInMemory) {
    test::TempDir dir;
    dir.write("s.ini", "[A]\nx=1\n");
    IniFile lost(dir.file("missing/s.ini"));
    EXPECT_FALSE(lost.set("A", "x", "2"));
    EXPECT_NE(lost.lastError().find("missing/s.ini"), std::string::npos) << lost.lastError();
    EXPECT_EQ(lost.get("A", "x", ""), "2") << "the value is kept in memory";

    // A settings file whose place is taken by a folder cannot be replaced.
    fs::create_directories(dir.file("taken.ini"));
    IniFile onFolder;
    onFolder.open(dir.file("taken.ini"));
    EXPECT_FALSE(onFolder.set("A", "x", "3"));
    EXPECT_TRUE(fs::is_directory(dir.file("taken.ini")));
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
    EXPECT_EQ(dir.read("s.ini"), "[A]\nx=1\n");
}

namespace {

unsigned modeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 07777;
    return st.st_mode & 07777;
}

}  // namespace

TEST(IniFile, ASecretIsWrittenForItsOwnerOnlyAndOtherFilesKeepTheirPermissions) {
    test::TempDir dir;
    const mode_t mask = ::umask(022);
    const std::string path = dir.file("vtlpo.INI");
    IniFile ini(path);
    ASSERT_TRUE(ini.setInt("Main Window", "Width", 800));
    EXPECT_EQ(modeOf(path), 0644u) << "a file without secrets is made as any other";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ini.setInt("Main Window", "Height", 600));
    EXPECT_EQ(modeOf(path), 0640u) << "a rewrite keeps the permissions the file was given";

    ASSERT_TRUE(ini.set("Email", "Password", "hunter2-secret"));
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_TRUE(ini.setInt("Main Window", "Width", 900));
    EXPECT_EQ(modeOf(path), 0600u) << "the file stays private while it holds the password";

    // A file written by hand with a password in it, readable by all, is
    // made private at its next write; so is a database's password.
    dir.write("VTSetup.ini", "[Database]\nDbPassword=pg-secret\n");
    ASSERT_EQ(::chmod(dir.file("VTSetup.ini").c_str(), 0644), 0);
    IniFile suite(dir.file("VTSetup.ini"));
    ASSERT_TRUE(suite.set("Brennick Systems Vantrel", "MOD:Reinsert", "0"));
    EXPECT_EQ(modeOf(dir.file("VTSetup.ini")), 0600u);

    // A database server's address that carries its password is a secret
    // too, whatever its entry is called; one without is not.
    for (const auto& [address, secret] :
         {std::pair<std::string, bool>{"postgresql://po:s3cret@db.example/company", true},
          {"postgresql:///company?host=/run/pg&password=s3cret", true},
          {"postgresql://po@db.example:5432/company", false},
          {"postgresql://db.example/company?host=a:b@c", false}}) {
        dir.write("server.ini", "");
        ASSERT_EQ(::chmod(dir.file("server.ini").c_str(), 0644), 0);
        IniFile server(dir.file("server.ini"));
        ASSERT_TRUE(server.set("Database", "Server", address));
        EXPECT_EQ(modeOf(dir.file("server.ini")), secret ? 0600u : 0644u) << address;
    }
    ::umask(mask);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3) << "no temporary file is left behind";
}

TEST(IniFile, WhatCouldNotBeReadBackAsGivenIsRefusedAndChangesNothing) {
    test::TempDir dir;
    const std::string original = "[Email]\nServer=mail.example\n";
    dir.write("vtlpo.INI", original);
    IniFile ini(dir.file("vtlpo.INI"));
    struct Case {
        std::string section, entry, value;
    };
    // A value with a line break would write entries of its own choosing; a
    // name with "=" or blanks around it would read back as another entry,
    // and every later write would add it once more.
    const Case cases[] = {
        {"Email", "Password", "x\n[Email]\nServer=evil.example"},
        {"Email", "Password", std::string("a\0b", 3)},
        {"Email", "Server\r", "mail.example"},
        {"Email", "A=B.Terms", "1"},
        {"Email", " Padded", "1"},
        {"Email", ";Comment", "1"},
        {"Email", "[Section]", "1"},
        {"Email", "", "1"},
        {" Email", "Port", "25"},
        {"Em\nail", "Port", "25"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ini.set(c.section, c.entry, c.value)) << c.entry;
        EXPECT_EQ(ini.text(), original) << c.entry;
        EXPECT_EQ(ini.lastError().find("evil"), std::string::npos) << "the error names no value";
    }
    EXPECT_FALSE(ini.set("Email", {{"Server", "new.example"}, {"Password", "two\nlines"}}));
    EXPECT_EQ(ini.get("Email", "Server", ""), "mail.example") << "a refused entry keeps the others back too";
    EXPECT_EQ(dir.read("vtlpo.INI"), original);
    ASSERT_TRUE(ini.set("Email", {{"Server", "new.example"}, {"Password", "p=ss;word#1 [x]"}}));
    IniFile again(dir.file("vtlpo.INI"));
    EXPECT_EQ(again.get("Email", "Server", ""), "new.example");
    EXPECT_EQ(again.get("Email", "Password", ""), "p=ss;word#1 [x]");
}

TEST(IniFile, ASettingsPathThatIsAFolderIsToldAndNeverOverwritten) {
    test::TempDir dir;
    const std::string path = dir.file("vtlpo.INI");
    std::filesystem::create_directories(path);
    IniFile ini(path);
    EXPECT_EQ(ini.get("Database", "Server", "none"), "none");
    EXPECT_NE(ini.lastError().find(path + ": not a file"), std::string::npos) << ini.lastError();
    EXPECT_FALSE(ini.set("Database", "Server", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(IniFile, MissingRepeatedAndEnormousEntriesRead) {
    IniFile ini;
    std::string big(4 << 20, 'x');
    ini.parse("[W]\nWidth=99999999999999999999999\nWidth=2\nHeight=\n=7\nTop\n[W]\nLeft=" + big +
              "\n[" + big + "]\nA=1\n");
    EXPECT_EQ(ini.getInt("W", "Width", 5), 5) << "a number beyond range is no number; the first entry counts";
    EXPECT_EQ(ini.getInt("W", "Height", 6), 6);
    EXPECT_EQ(ini.getInt("W", "Missing", 7), 7);
    EXPECT_FALSE(ini.get("W", "Top").has_value());
    EXPECT_EQ(ini.get("W", "Left", "").size(), big.size());
    EXPECT_EQ(ini.get(big, "A", ""), "1");
    ASSERT_TRUE(ini.setInt("W", "Width", 3));
    EXPECT_EQ(ini.getInt("W", "Width", 5), 3);
    IniFile again;
    again.parse(ini.text());
    EXPECT_EQ(again.getInt("W", "Width", 5), 3);
    EXPECT_EQ(again.get("W", "Left", "").size(), big.size());
}

TEST(SuiteSettings, DefaultsAndTheSettingsFolder) {
    test::TempDir dir;
    Globals g;
    SuiteSettings fromData(g, dir.path());
    EXPECT_EQ(fromData.path(), dir.file("VTSetup.ini"));
    EXPECT_EQ(fromData.reinsert(), 1);
    EXPECT_EQ(fromData.attachmentCaption(), "F");

    fs::create_directories(dir.file("ini"));
    g.INIPath = dir.file("ini");
    SuiteSettings suite(g, dir.path());
    EXPECT_EQ(suite.path(), dir.file("ini/VTSetup.ini"));
    ASSERT_TRUE(suite.setReinsert(0));
    EXPECT_EQ(suite.reinsert(), 0);
    EXPECT_EQ(dir.read("ini/VTSetup.ini"), "[Brennick Systems Vantrel]\nMOD:Reinsert=0\n");
    dir.write("ini/VTSetup.ini", "[Brennick Systems Vantrel]\nAttachmentCaption=T\n");
    EXPECT_EQ(suite.attachmentCaption(), "T") << "read afresh: another module may have written it";
    EXPECT_EQ(moduleIniPath(""), "vtlpo.INI");
    EXPECT_EQ(moduleIniPath(dir.path()), dir.file("vtlpo.INI"));
}

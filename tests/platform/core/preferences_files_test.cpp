// What the preferences store does with every kind of bad file it may find at
// start-up: the gold a readable copy held survives one load and one save, the
// text of a rejected file is kept, and a file that cannot be read or is no
// regular file is never written over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "tests/support/TestGame.h"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// caller goes on. Binary mode and a std::string's own length let NUL bytes through, which the
// garbage text needs.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that can't be opened reads as an empty string, so checks on kept contents compare with
// text that isn't empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Some regular file under `dir` holds exactly `text`.
bool someFileHolds(const std::string& dir, const std::string& text) {
  // The order of the tests matters: a FIFO is ruled out as no regular file before anything opens
  // it, since opening one with no writer would block. The link check is separate because
  // is_regular_file() follows links. Comparing sizes first avoids reading the large texts
  // needlessly.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && !e.is_symlink() && e.file_size() == text.size() && readFile(e.path()) == text)
      return true;
  return false;
}

// The three texts carry different gold, so the number read back tells which file it came from:
// 12345 main, 11111 good backup. The bad backup leaves both its braces open, and its 22222 is
// expected nowhere.
const std::string kGoodMain = R"({"version":1,"ints":{"gold":12345},"floats":{},"strings":{}})";
const std::string kGoodBackup = R"({"version":1,"ints":{"gold":11111},"floats":{},"strings":{}})";
const std::string kBadBackup = R"({"version":1,"ints":{"gold":22222)";

// The first nine kinds differ only in the text that mainText() gives; the last four need their own
// set-up in the test.
enum class Main {
  Good,
  Truncated,
  Empty,
  Garbage,
  WrongSectionShape,
  OneWrongTypedValue,
  OutOfRangeValues,
  DeepNesting,
  Huge,
  Directory,
  Fifo,
  Unreadable,
  SymbolicLink
};
enum class Backup { Absent, Good, Bad };

// The flags are independent. A file with one bad value still loads its gold and must also be kept,
// because the next save drops that value.
struct MainCase {
  const char* name;
  Main kind;
  bool loads;      // the next start reads the main file's gold
  bool rejected;   // its text must be kept somewhere
  bool neverSaved; // the store plays without saving and leaves it as it was
};

// The rows marked neverSaved don't ask for a kept copy: the file itself stays in place and is
// checked at the end of the test.
const MainCase kMainCases[] = {
    {"good", Main::Good, true, false, false},
    {"truncated", Main::Truncated, false, true, false},
    {"empty", Main::Empty, false, true, false},
    {"garbage", Main::Garbage, false, true, false},
    {"wrong section shape", Main::WrongSectionShape, false, true, false},
    {"one wrong-typed value", Main::OneWrongTypedValue, true, true, false},
    {"out-of-range values", Main::OutOfRangeValues, true, true, false},
    {"deep nesting", Main::DeepNesting, false, true, false},
    {"huge", Main::Huge, false, true, false},
    {"directory", Main::Directory, false, false, true},
    {"FIFO", Main::Fifo, false, false, true},
    {"unreadable", Main::Unreadable, false, false, true},
    {"symbolic link", Main::SymbolicLink, true, false, false},
};

std::string mainText(Main kind) {
  switch (kind) {
    case Main::Truncated:
      // The gold stands whole before the cut, yet the table expects it not to load: a file that
      // breaks off is rejected as a whole, not salvaged.
      return R"({"version":1,"ints":{"gold":12345,"cups")";
    case Main::Empty:
      return "";
    case Main::Garbage:
      // The length is given because the text starts with a NUL, at which a plain C string would
      // end. It counts 3 bytes, " gold 12345 " with 12 and the last byte, 16 in all.
      return std::string("\x00\xff\xfe gold 12345 \x01", 16);
    case Main::WrongSectionShape:
      // This is valid JSON with an array where an object of keys belongs, so the check must look
      // at the shape as well as the syntax.
      return R"({"version":1,"ints":[12345],"floats":{},"strings":{}})";
    case Main::OneWrongTypedValue:
      return R"({"version":1,"ints":{"gold":12345,"cups":"three"},"floats":{},"strings":{}})";
    case Main::OutOfRangeValues:
      // 3000000000 is above the largest 32-bit int, 2147483647, and 1e39 is above the largest
      // float, about 3.4e38. Both are proper JSON numbers, so only the range check can catch them.
      return R"({"version":1,"ints":{"gold":12345,"bank":3000000000},"floats":{"speed":1e39},"strings":{}})";
    case Main::DeepNesting:
      // The brackets balance, so the depth alone sets this text apart. A parser that calls itself
      // for each level would need 150000 nested calls.
      return R"({"version":1,"ints":{"gold":12345},"strings":{"x":)" + std::string(150000, '[') +
             std::string(150000, ']') + "}}";
    case Main::Huge:
      // The padding alone is as long as the limit, so the JSON around it takes the file over.
      return R"({"version":1,"ints":{"gold":12345},"strings":{"pad":")" +
             std::string(pg::Preferences::kMaxFileBytes, 'x') + "\"}}";
    default:
      return kGoodMain;
  }
}

// Thirteen kinds of main file times three backups give 39 combinations. In each, a first store
// loads, changes one key and saves; a second store on the same path then shows what survived.
TEST(PreferencesFiles, EveryBadMainFileCrossedWithEveryBackupKeepsTheGold) {
  pg::Log::setQuiet(true);
  for (const MainCase& m : kMainCases) {
    for (Backup b : {Backup::Absent, Backup::Good, Backup::Bad}) {
      SCOPED_TRACE(std::string(m.name) + ", backup " +
                   (b == Backup::Absent ? "absent" : b == Backup::Good ? "good" : "bad"));
      // A new folder for each combination keeps a copy left by an earlier one from satisfying
      // someFileHolds().
      TempDir dir;
      const std::string path = dir.file("p.json");
      // The files the store works on: beside a link's target, else at the path.
      std::string real = path;
      std::string text = mainText(m.kind);
      pg::Preferences::OpenForRead open;
      switch (m.kind) {
        case Main::Directory:
          fs::create_directory(path);
          writeFile(path + "/inside.txt", "kept");
          break;
        case Main::Fifo:
          // Nothing opens the other end, so a blocking open for reading would hang the test here.
          ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
          break;
        case Main::Unreadable:
          // Root reads any file whatever its mode, so the open itself is made to fail.
          writeFile(path, text);
          // Only the main path fails, with errno set as the real call would set it. The backup
          // still opens, which is how a good backup can supply 11111 while saving stays off.
          open = [path](const std::string& f) {
            if (f == path) {
              errno = EACCES;
              return -1;
            }
            return ::open(f.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          };
          break;
        case Main::SymbolicLink:
          fs::create_directory(dir.file("real"));
          // The backup goes beside the target, not beside the link, so the store has to resolve
          // the link to find it. The link text is relative and resolves from the link's own
          // folder, whatever the working directory.
          real = dir.file("real/target.json");
          writeFile(real, text);
          fs::create_symlink("real/target.json", path);
          break;
        default:
          writeFile(path, text);
      }
      if (b == Backup::Good) writeFile(real + ".bak", kGoodBackup);
      if (b == Backup::Bad) writeFile(real + ".bak", kBadBackup);

      pg::Log::Capture log;
      {
        // The inner scope ends this store before the next one is built, so the second reads only
        // what reached the disk.
        pg::Preferences p(path, open);
        EXPECT_EQ(p.savingEnabled(), !m.neverSaved);
        p.setInt("played", 1);
        EXPECT_EQ(p.save(), !m.neverSaved);
      }
      if (m.neverSaved) {
        EXPECT_TRUE(log.contains("playing without saving"));
      }

      pg::Preferences next(path, open);
      // A truncated main file gives 11111 with a good backup, and 0, the default of getInt(), with
      // a bad or absent one. A main file that loads gives 12345 whatever the backup holds.
      int expectedGold = m.loads ? 12345 : b == Backup::Good ? 11111 : 0;
      EXPECT_EQ(next.getInt("gold"), expectedGold) << "loaded from " << next.loadedFrom();
      // This key exists only if the first store's save landed, so it tells a real save from a file
      // merely left alone.
      EXPECT_EQ(next.getInt("played"), m.neverSaved ? 0 : 1);
      if (m.rejected) {
        EXPECT_TRUE(someFileHolds(dir.path(), text)) << "the rejected text is gone";
      }
      // The backup matters only when the main file gave nothing; its unreadable text must then
      // outlive the save as well.
      if (!m.loads && b == Backup::Bad) {
        EXPECT_TRUE(someFileHolds(dir.path(), kBadBackup)) << "the bad backup is gone";
      }

      switch (m.kind) {
        case Main::Directory:
          EXPECT_TRUE(fs::is_directory(path));
          EXPECT_EQ(readFile(path + "/inside.txt"), "kept");
          break;
        case Main::Fifo:
          EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
          break;
        case Main::Unreadable:
          // readFile() opens the file directly and so gets past the failing open passed to the
          // store.
          EXPECT_EQ(readFile(path), text) << "an unreadable file was written over";
          break;
        case Main::SymbolicLink:
          // symlink_status() looks at the link itself. Renaming a new file onto the path would
          // replace the link, so the save has to land on the target.
          EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path))) << "the link was replaced by a file";
          EXPECT_NE(readFile(real).find("\"played\""), std::string::npos) << "the target was not saved";
          break;
        default:
          break;
      }
    }
  }
  pg::Log::setQuiet(false);
}

// Each of the four bad keys has a sound neighbour in the same section, so skipping a whole section
// would fail the reads of gold, level, volume or name.
TEST(PreferencesFiles, ABadValueSkipsOnlyItsKeyWithALineNamingIt) {
  TempDir dir;
  const std::string path = dir.file("p.json");
  const std::string text =
      R"({"version":1,"ints":{"gold":12345,"bank":3000000000,"cups":"three","level":7},)"
      R"("floats":{"speed":1e39,"volume":0.5},"strings":{"name":"Ali","hat":[1]}})";
  writeFile(path, text);
  pg::Log::Capture log;
  pg::Preferences p(path);
  EXPECT_EQ(p.loadedFrom(), "file");
  EXPECT_EQ(p.getInt("gold"), 12345);
  EXPECT_EQ(p.getInt("level"), 7);
  EXPECT_EQ(p.getFloat("volume"), 0.5f);
  EXPECT_EQ(p.getString("name"), "Ali");
  for (const char* skipped : {"bank", "cups", "speed", "hat"}) {
    EXPECT_FALSE(p.hasKey(skipped)) << skipped;
    int lines = 0;
    // The quotes around the key are part of the search, so the name has to be reported as a key
    // and not just occur in other text.
    for (const auto& line : log.lines())
      if (line.find(std::string("'") + skipped + "'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << skipped;
  }
  // The file still held the skipped values: a copy of it keeps them.
  EXPECT_EQ(readFile(path + ".rejected"), text);
  EXPECT_TRUE(p.dirty()) << "the file is rewritten without the bad keys";
}

TEST(PreferencesFiles, AFailingSaveIsRetriedEverySecondWithOneLogLine) {
  TempDir dir;
  const std::string path = dir.file("p.json");
  pg::Preferences p(path);
  // A folder where the new file goes makes every write fail, also as root.
  fs::create_directory(path + ".tmp");
  pg::Log::Capture log;
  // The first tick gives the store its clock before the change, so the one-second interval counts
  // from 0.
  p.tick(0.0);
  p.setInt("gold", 5);
  // Both ends are included and frames are 1/60 s: frame 330 is 5.5 s, frame 360 is 6.0 s.
  auto tickUntil = [&](int fromFrame, int toFrame) {
    for (int f = fromFrame; f <= toFrame; ++f) p.tick(f / 60.0);
  };
  tickUntil(1, 330);  // 5.5 seconds: tries at 1, 2, 3, 4 and 5 s
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(log.lines().size(), 1u) << "one line for the failing run, not one per try";
  // The try at 5 s failed, so the next is due at 6 s. Clearing the way at 5.5 s must not bring it
  // forward: frame 354 still finds no file.
  fs::remove(path + ".tmp");
  tickUntil(331, 354);  // to 5.9 s: the next try waits for the interval
  EXPECT_FALSE(fs::exists(path)) << "retried before the debounce interval";
  tickUntil(355, 370);  // past 6 s
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(pg::Preferences(path).getInt("gold"), 5);
  EXPECT_TRUE(log.contains("saved"));
}

TEST(PreferencesFiles, ASymbolicLinkToAFileNotMadeYetIsFollowed) {
  TempDir dir;
  const std::string path = dir.file("p.json");
  // The target doesn't exist, so the link dangles. The save has to create the target, which a
  // second store then opens by its own name.
  fs::create_symlink(dir.file("elsewhere.json"), path);
  {
    pg::Preferences p(path);
    p.setInt("gold", 9);
    ASSERT_TRUE(p.save());
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
  EXPECT_EQ(pg::Preferences(dir.file("elsewhere.json")).getInt("gold"), 9);
}

TEST(PreferencesFiles, DeviceNodesAndLinkLoopsAreNeverWrittenOver) {
  TempDir dir;
  // Device nodes of their own (the system's null and zero devices), so a fault
  // here can never replace the machine's.
  std::vector<std::string> paths = {dir.file("null.json"), dir.file("zero.json")};
  // The second node is tried only if the first was made. The zero device never reaches an end of
  // file, so a store that read it to the end would never return.
  bool devices = ::mknod(paths[0].c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                 ::mknod(paths[1].c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
  if (!devices) paths.clear();  // making device nodes needs root
  const std::string loop = dir.file("loop.json");
  // The link points to itself, so resolving it fails with an error instead of finding a missing
  // file. It needs no special rights, so this part runs for any user.
  fs::create_symlink("loop.json", loop);
  paths.push_back(loop);
  pg::Log::Capture log;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    pg::Preferences p(path);
    EXPECT_FALSE(p.savingEnabled());
    EXPECT_EQ(p.loadedFrom(), "empty");
    p.setInt("gold", 1);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(p.getInt("gold"), 1) << "play goes on in memory";
  }
  // The loop link is last in the list and is left out here. Without device nodes it is the only
  // entry and the loop body doesn't run.
  for (size_t i = 0; i + 1 < paths.size(); ++i) EXPECT_TRUE(fs::is_character_file(paths[i]));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
  if (devices) {
    EXPECT_TRUE(log.contains("is a device"));
  }
  EXPECT_TRUE(log.contains("symbolic links"));
}

}  // namespace

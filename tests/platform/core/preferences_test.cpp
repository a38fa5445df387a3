/*
 * Exercises the preferences store from typed reads in memory to files on disk, together with the
 * text encoding of float arrays. The tests that save write through one store and judge the result
 * through another on the same path, so only what reached the disk counts. A second save turns the
 * earlier file into the `.bak` copy, which is the fallback when the main file is corrupt. Timed
 * saving runs on the seconds handed to tick(), so no test waits for a real clock. The last test
 * kills a saving child process at varied moments and checks that the file is whole.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "tests/support/TestGame.h"

using testing_support::TempDir;

namespace {
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(CorePreferences, FloatArraysEncodeAsTypeByteAndLittleEndianSingles) {
  const std::vector<float> halves{0.5f, 0.5f, 0.5f, 0.5f};
  // One type byte of 0 and four singles make 17 bytes, or 24 base64 characters with one pad. 0.5f
  // is 0x3F000000, stored low byte first as 00 00 00 3F.
  EXPECT_EQ(pg::encodeFloatArray(halves), "AAAAAD8AAAA/AAAAPwAAAD8=");
  auto decoded = pg::decodeFloatArray("AAAAAD8AAAA/AAAAPwAAAD8=");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, halves);

  // These cover a negative, zero, a value near the float maximum, one below the smallest normal
  // float and one that binary can't hold exactly. The bytes are compared because == would let -0.0
  // pass for 0.0.
  const std::vector<float> mixed{-1.25f, 0.0f, 3.4e38f, 1e-39f, 0.1f};
  auto round = pg::decodeFloatArray(pg::encodeFloatArray(mixed));
  ASSERT_TRUE(round);
  ASSERT_EQ(round->size(), mixed.size());
  for (size_t i = 0; i < mixed.size(); ++i) EXPECT_EQ(std::memcmp(&(*round)[i], &mixed[i], 4), 0);
  // An empty array still has its type byte, so it doesn't encode to an empty string.
  EXPECT_EQ(pg::encodeFloatArray(std::vector<float>{}), "AA==");

  // The others fail for a missing type byte, a length that is no multiple of four, characters
  // outside the alphabet and padding before the end.
  for (const char* bad : {"", "AAAA=", "!!!!", "AQAAAD8=" /* type byte 1 */, "AAAAAD8A" /* 5 bytes: half a float */,
                          "AA=A"})
    EXPECT_FALSE(pg::decodeFloatArray(bad)) << bad;
}

TEST(CorePreferences, TypedKeysWithDefaultsAndOneTypePerKey) {
  pg::Preferences p;
  EXPECT_EQ(p.getInt("missing"), 0);
  EXPECT_EQ(p.getFloat("missing"), 0.0f);
  EXPECT_EQ(p.getString("missing"), "");
  EXPECT_EQ(p.getInt("missing", 7), 7);
  p.setInt("k", 3);
  // There is no conversion between types: the stored 3 doesn't read as 3.0f.
  EXPECT_EQ(p.getFloat("k", -1.0f), -1.0f) << "a read of another type gives the default";
  p.setString("k", "text");
  EXPECT_EQ(p.getInt("k"), 0) << "writing another type replaces the value";
  EXPECT_EQ(p.getString("k"), "text");
}

TEST(CorePreferences, SavesAtomicallyAndReloadsEveryTypeExactly) {
  TempDir dir;
  std::string path = dir.file("prefs.json");
  {
    pg::Preferences p(path);
    EXPECT_EQ(p.loadedFrom(), "empty");
    p.setInt("currentGold_", 50);
    // The product is not a short decimal, so writing too few digits would change its last bits.
    // The value below is the smallest normal float, and the string needs JSON escapes and holds a
    // two-byte UTF-8 letter.
    p.setFloat("sonXpDegeri", 0.05f * 3);
    p.setFloat("tiny", 1.17549435e-38f);
    p.setString("botNames", "Alex,Angel,George \"quoted\" \xc3\xa7");
    ASSERT_TRUE(p.save());
  }
  pg::Preferences q(path);
  EXPECT_EQ(q.loadedFrom(), "file");
  EXPECT_EQ(q.getInt("currentGold_"), 50);
  EXPECT_EQ(q.getFloat("sonXpDegeri"), 0.05f * 3) << "floats stay 32-bit floats end to end";
  EXPECT_EQ(q.getFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(q.getString("botNames"), "Alex,Angel,George \"quoted\" \xc3\xa7");
  // The new contents go to this name first; a leftover would mean they were never moved into
  // place.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(CorePreferences, CorruptFileFallsBackToBackupAndNeverOverwritesIt) {
  TempDir dir;
  std::string path = dir.file("prefs.json");
  {
    pg::Preferences p(path);
    p.setInt("gold", 1);
    p.save();
    p.setInt("gold", 2);
    // The main file now holds 2 and the backup 1, so the value read later shows which was used.
    p.save();  // the first file becomes the backup
  }
  writeFile(path, "{\"ints\": {\"gold\": 99");  // torn write
  pg::Log::Capture capture;
  {
    pg::Preferences p(path);
    EXPECT_EQ(p.loadedFrom(), "backup");
    EXPECT_EQ(p.getInt("gold"), 1);
    EXPECT_TRUE(capture.contains("not valid JSON"));
    p.setInt("gold", 3);
    p.save();
  }
  // The corrupt file was not kept as a backup over the good one.
  pg::Preferences fromBackupFile(path + ".bak");
  EXPECT_EQ(fromBackupFile.getInt("gold"), 1);
  pg::Preferences reloaded(path);
  EXPECT_EQ(reloaded.getInt("gold"), 3);

  writeFile(path, "not json");
  // This parses as JSON but is not an object, so both files fail, each for its own reason.
  writeFile(path + ".bak", "[1,2,3]");
  pg::Preferences empty(path);
  EXPECT_EQ(empty.loadedFrom(), "empty");
  EXPECT_TRUE(empty.all().empty());
}

TEST(CorePreferences, DebouncedSavingAndVolatileInputKeys) {
  TempDir dir;
  std::string path = dir.file("prefs.json");
  pg::Preferences p(path);
  // A prefix covers each key that starts with it, while addVolatileKey() matches the whole name:
  // "tapped_twice" is still saved.
  p.addVolatileKeyPrefix("stick_");
  p.addVolatileKey("tapped");
  p.tick(10.0);
  p.setFloat("stick_X", 0.7f);
  p.setInt("tapped", 1);
  EXPECT_FALSE(p.dirty()) << "stick keys change every frame and must not cost disk writes";
  EXPECT_EQ(p.getFloat("stick_X"), 0.7f);
  p.setInt("currentGold_", 10);
  EXPECT_TRUE(p.dirty());
  p.tick(10.5);
  EXPECT_FALSE(std::filesystem::exists(path));
  // The second change doesn't restart the wait. The first came at 10.0, so the save is due at
  // 11.0; counted from this one it would be 11.5.
  p.setInt("currentGold_", 20);
  p.tick(11.0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(p.dirty());
  pg::Preferences q(path);
  EXPECT_EQ(q.getInt("currentGold_"), 20);
  EXPECT_FALSE(q.hasKey("stick_X")) << "input keys are never written to disk";
  EXPECT_FALSE(q.hasKey("tapped"));
  EXPECT_TRUE(p.isVolatileKey("stick_isPressed_Type3"));
  EXPECT_FALSE(p.isVolatileKey("tapped_twice"));
  EXPECT_FALSE(p.isVolatileKey("currentGold_"));
}

TEST(CorePreferences, KilledWhileSavingAlwaysLeavesOldOrNewContents) {
  TempDir dir;
  std::string path = dir.file("prefs.json");
  // Length and letter both follow from the counter: 8 gives 21000 times 'i'. A payload from one
  // save beside the counter of another save close to it therefore doesn't match.
  auto payloadFor = [](int i) { return std::string(20000 + (i % 7) * 1000, static_cast<char>('a' + i % 26)); };
  {
    pg::Preferences p(path);
    p.setInt("counter", 0);
    p.setString("payload", payloadFor(0));
    p.save();
  }
  for (int round = 0; round < 100; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      pg::Log::setQuiet(true);
      pg::Preferences p(path);
      int i = p.getInt("counter");
      // The byte is sent after loading, so the kill falls among the saves and not in start-up.
      // _exit() leaves without running the test program's exit handlers, which belong to the
      // parent.
      if (write(ready[1], "x", 1) != 1) _exit(3);
      for (;;) {
        ++i;
        p.setInt("counter", i);
        p.setString("payload", payloadFor(i));
        p.save();
      }
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking forever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    // The delay moves through 0 to 2999 microseconds, for example 2877 in round 21 and 14 in round
    // 22, so the kills strike different points of a save.
    usleep(static_cast<useconds_t>((round * 137) % 3000));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the file is read, and leaves no zombie behind.
    waitpid(child, &status, 0);
    pg::Log::setQuiet(true);
    pg::Preferences after(path);
    pg::Log::setQuiet(false);
    // The main file itself, never the backup: a save in place that keeps a backup is not atomic.
    ASSERT_EQ(after.loadedFrom(), "file") << "round " << round;
    int counter = after.getInt("counter");
    ASSERT_EQ(after.getString("payload"), payloadFor(counter)) << "round " << round << ": torn contents";
  }
}

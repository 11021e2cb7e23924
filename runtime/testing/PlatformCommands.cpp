/*
 * Registers script commands that inspect or drive stored records, dialogs, sound and the photo
 * album. Each handler checks its arguments, asks the service, and reports a failure by throwing
 * ScenarioError, which ScenarioDriver::run() turns into the script's error line. Registration also
 * takes the baselines that expect-sound and expect-album count from, so it belongs at the start of
 * a scenario. The handlers keep references to the harness and the output stream, so both must live
 * as long as the commands can run.
 */
#include "runtime/testing/PlatformCommands.h"

#include "runtime/store/Store.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "runtime/window/Dialog.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/system/PhotoAlbum.h"

namespace rt {

namespace {

constexpr const char* kNone = "(none)";

[[noreturn]] void fail(const std::string& msg) { throw ScenarioError{msg}; }

// Undoes the driver's splitting into words. Runs of spaces in the script line come back as a
// single space.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Returns true for the yes word and false for the no word; a wrong count or another word fails
// with the usage text.
bool yesNo(const std::vector<std::string>& a, const char* yes, const char* no, const char* usage) {
  if (a.size() != 1 || (a[0] != yes && a[0] != no)) fail(std::string("usage: ") + usage);
  return a[0] == yes;
}

// Looked up anew on each use, because a run may install another backend between two commands.
RecordingSoundBackend& recordingBackend() {
  auto* r = dynamic_cast<RecordingSoundBackend*>(&Sound::backend());
  if (!r) fail("expected the recording sound backend, found another backend");
  return *r;
}

// Where the sound commands count from. A mark belongs to one backend: when the run installs another, its
// plays all count.
struct SoundMarks {
  struct Mark {
    const SoundBackend* backend = nullptr;
    size_t count = 0;
    // A mark of 5 set on one backend gives 5 for that backend and 0 for another, so the other's
    // plays are listed from the first. The stored pointer is compared, not followed.
    size_t on(const RecordingSoundBackend& b) const { return backend == &b ? count : 0; }
    void set(const RecordingSoundBackend& b) { backend = &b, count = b.mark(); }
  };
  // Fixed when the commands are added; expect-sound counts from here.
  Mark start;
  // Moves forward with each "sounds" command and does not affect expect-sound.
  Mark lastListed;
};

// The pictures in the photo album's folder now.
int albumCount() {
  std::error_code ec;
  int n = 0;
  std::string folder = PhotoAlbum::folder();
  if (folder.empty()) return 0;
  // The error code keeps a folder that cannot be opened from throwing: the loop then has no
  // entries and the count is 0. The extension is compared exactly, so ".PNG" does not count.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".png") ++n;
  }
  return n;
}

std::string namesOf(const std::vector<RecordingSoundBackend::PlayRecord>& plays) {
  std::string out;
  for (const auto& p : plays) out += (out.empty() ? "" : " ") + p.name;
  return out.empty() ? kNone : out;
}

}  // namespace

void addPlatformCommands(ScenarioDriver& driver, std::ostream* out) {
  Harness& h = driver.harness();
  // Handlers capture this reference, not a copy, so a stream passed in must outlive them.
  std::ostream& print = out ? *out : std::cout;

  driver.addCommand("store", [&print](auto& a) {
    if (a.size() != 1) fail("usage: store NAME");
    std::shared_ptr<const Store> record = Store::open(a[0]);
    print << record->data().dump() << "\n";
  });
  driver.addCommand("expect-store", [](auto& a) {
    if (a.size() < 3) fail("usage: expect-store NAME JSONPOINTER VALUE");
    std::shared_ptr<const Store> record = Store::open(a[0]);
    // The value may span several words, such as a JSON string with a space in it, so the rest of
    // the line is joined first. Passing false makes the parser return a discarded value for bad
    // JSON instead of throwing. A string needs its quotes: Tom alone is not JSON.
    nlohmann::json want = nlohmann::json::parse(joined({a.begin() + 2, a.end()}), nullptr, false);
    if (want.is_discarded()) fail("expected a JSON value, found " + joined({a.begin() + 2, a.end()}));
    nlohmann::json::json_pointer pointer;
    // The constructor throws on text such as "money" with no leading slash. run() catches
    // ScenarioError and not the library's exception, so it is translated here.
    try {
      pointer = nlohmann::json::json_pointer(a[1]);
    } catch (const nlohmann::json::exception&) {
      fail("expected a JSON pointer such as /money, found " + a[1]);
    }
    // Checked before at(), which would throw the library's own exception for a missing value.
    if (!record->data().contains(pointer)) fail("expected " + a[1] + " in " + a[0] + ", found none");
    const nlohmann::json& found = record->data().at(pointer);
    // Numbers compare by value (a stored 1 equals 1.0).
    bool same = found == want || (found.is_number() && want.is_number() && found.get<double>() == want.get<double>());
    if (!same) fail("expected " + a[1] + " " + want.dump() + ", found " + found.dump());
  });
  driver.addCommand("expect-dialog", [](auto& a) {
    if (a.empty()) fail("usage: expect-dialog TITLE");
    std::string want = joined(a);
    const DialogRequest* open = Dialog::open();
    if (!open) fail("expected a dialog \"" + want + "\", found none");
    if (open->title != want) fail("expected a dialog \"" + want + "\", found \"" + open->title + "\"");
  });
  driver.addCommand("halt", [&print](auto& a) {
    if (!a.empty()) fail("usage: halt");
    // std::endl flushes now, because the loop below never returns and a killed process would lose
    // buffered output.
    print << "halted" << std::endl;
    for (;;) pause();  // the main thread stops here; only a signal ends the process
  });
  driver.addCommand("answer", [&h](auto& a) {
    bool yes = yesNo(a, "yes", "no", "answer yes|no");
    if (!Dialog::answer(yes)) fail("expected a dialog to answer, found none");
    // The frame runs after the answer is given, so the next command sees its effect.
    h.frames(1);
  });
  driver.addCommand("expect-mute", [](auto& a) {
    bool want = yesNo(a, "true", "false", "expect-mute true|false");
    bool muted = recordingBackend().isMuted();
    if (muted != want) fail(std::string("expected mute ") + a[0] + ", found " + (muted ? "true" : "false"));
  });

  // Shared, because both sound handlers use the same marks after this function has returned, and
  // copying a handler must not split them.
  auto marks = std::make_shared<SoundMarks>();
  // With another backend installed the marks stay unset, so if a recording backend is installed
  // later, its plays count from the first.
  if (auto* r = dynamic_cast<RecordingSoundBackend*>(&Sound::backend())) {
    marks->start.set(*r);
    marks->lastListed.set(*r);
  }
  driver.addCommand("sounds", [marks, &print](auto& a) {
    if (!a.empty()) fail("usage: sounds");
    auto& r = recordingBackend();
    // List first, then move the mark; the other way round there would be nothing left to list.
    print << namesOf(r.playedSince(marks->lastListed.on(r))) << "\n";
    marks->lastListed.set(r);
  });
  // Captured by value as the baseline: 3 pictures at the start and 5 now means 2 added. The counts
  // are compared as text, so COUNT must be written plainly, "2" and not "02".
  int albumAtStart = albumCount();
  driver.addCommand("expect-album", [albumAtStart](auto& a) {
    if (a.size() != 1) fail("usage: expect-album COUNT");
    int added = albumCount() - albumAtStart;
    if (std::to_string(added) != a[0])
      fail("expected " + a[0] + " picture(s) added to the photo album (" + PhotoAlbum::folder() + "), found " +
           std::to_string(added));
  });
  driver.addCommand("expect-sound", [marks](auto& a) {
    if (a.size() != 1) fail("usage: expect-sound ID");
    auto& r = recordingBackend();
    // Any play since the start is enough, however often "sounds" has listed it in between.
    auto played = r.playedSince(marks->start.on(r));
    for (const auto& p : played) {
      if (p.name == a[0]) return;
    }
    fail("expected the sound " + a[0] + ", found " + namesOf(played));
  });
}

}  // namespace rt

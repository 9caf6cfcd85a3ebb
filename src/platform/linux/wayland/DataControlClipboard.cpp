#include "wayland/DataControlClipboard.h"

#include <utility>

#include "common/Text.h"
#include "platform/profile/UniqueFd.h"

namespace ressona::linux_ground {

namespace {

// How long one reading waits for the clipboard's owner, as the X11 clipboard waits: a
// reading made when the owner changes as well as one the program asks for at any other time.
constexpr std::chrono::milliseconds kOwnerPatience{1000};

// Clipboard text ends at its first zero, as CF_TEXT does.
std::string AnsiOf(std::string_view utf8) { return Utf8ToAnsi(utf8.substr(0, utf8.find('\0'))); }

}  // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::Open(WindowMessages& ours,
                                                                 EventLoop& loop) {
  std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard(ours, loop));
  // Device's thread: the change goes to the UI thread.
  std::weak_ptr<DataControlClipboard*> self = clipboard->self_;
  clipboard->device_ =
      DataControlDevice::Connect(kOwnerPatience, [self, &loop](Selection which) {
        if (which != Selection::kClipboard) return;
        loop.Post([self] {
          if (auto alive = self.lock()) (*alive)->Changed();
        });
      });
  if (!clipboard->device_) return nullptr;
  return clipboard;
}

DataControlClipboard::DataControlClipboard(WindowMessages& ours, EventLoop& loop)
    : ours_(ours), loop_(loop) {}

DataControlClipboard::~DataControlClipboard() = default;

void DataControlClipboard::Changed() {
  if (viewer_ == 0) return;
  if (busy_) {
    again_ = true;
    return;
  }
  Fetch();
}

void DataControlClipboard::Fetch() {
  busy_ = true;
  // UI thread, from the pipe's notifier or the patience timer, or from here: the text goes
  // through the loop, so the program never hears of the change from inside a call of its own.
  auto hand = [this](std::string ansi) {
    std::weak_ptr<DataControlClipboard*> self = self_;
    loop_.Post([self, ansi = std::move(ansi)] {
      if (auto alive = self.lock()) (*alive)->Fetched(ansi);
    });
  };
  const int fd = device_->Receive(Selection::kClipboard);
  if (fd < 0) {
    hand("");
    return;
  }
  changeFetch_ = std::make_unique<PipeFetch>(
      fd, kOwnerPatience,
      [hand](std::optional<std::string> utf8) { hand(AnsiOf(utf8.value_or(""))); });
}

void DataControlClipboard::Fetched(const std::string& ansi) {
  busy_ = false;
  // The next fetch goes out before the viewer takes this text: it only sends a request, and
  // the viewer's handling, however it ends, cannot leave the clipboard busy for good.
  if (std::exchange(again_, false)) Fetch();
  if (viewer_ == 0) return;
  // A handler may run the loop and so handle a later change inside this one.
  std::optional<std::string> outer = std::exchange(changeText_, ansi);
  struct Restore {
    std::optional<std::string>& changeText;
    std::optional<std::string>& outer;
    ~Restore() { changeText = std::move(outer); }
  } restore{changeText_, outer};
  ours_.Dispatch(viewer_, Message{WM_DRAWCLIPBOARD, 0, 0}, nullptr);
}

WindowHandle DataControlClipboard::SetViewer(WindowHandle viewer) {
  viewer_ = viewer;
  ours_.Dispatch(viewer, Message{WM_DRAWCLIPBOARD, 0, 0}, nullptr);
  return 0;
}

bool DataControlClipboard::ChangeChain(WindowHandle remove, WindowHandle) {
  if (remove == 0 || remove != viewer_) return false;
  viewer_ = 0;
  return true;
}

std::string DataControlClipboard::GetText() {
  if (ownText_ && !device_->HoldsOwnCopy()) ownText_.reset();
  if (ownText_) return ownText_->substr(0, ownText_->find('\0'));
  // Inside the handling of a change: the text fetched for it, without asking the owner again.
  if (changeText_) return *changeText_;
  return ReadNow(Selection::kClipboard);
}

void DataControlClipboard::SetText(const std::string& text) {
  ownText_ = text;
  device_->Copy(AnsiToUtf8(text));
}

std::string DataControlClipboard::GetPrimaryText() { return ReadNow(Selection::kPrimary); }

std::string DataControlClipboard::ReadNow(Selection which) {
  UniqueFd fd(device_->Receive(which));
  if (!fd.Valid()) return "";
  auto utf8 = ReadToEnd(fd.Get(), std::chrono::steady_clock::now() + kOwnerPatience);
  return AnsiOf(utf8.value_or(""));
}

}  // namespace ressona::linux_ground

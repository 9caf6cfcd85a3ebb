#include "wayland/DataControlDevice.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace ressona::linux_ground {

namespace {

// The text types asked for, best first, all UTF-8; and offered, so that Wayland and X11
// readers (through XWayland) alike find theirs.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

}  // namespace

struct DataControlDevice::Offer {
  explicit Offer(zwlr_data_control_offer_v1* offer) : proxy(offer) {}
  ~Offer() { zwlr_data_control_offer_v1_destroy(proxy); }
  Offer(const Offer&) = delete;
  Offer& operator=(const Offer&) = delete;

  // The best text type offered; null when none is.
  const char* TextType() const {
    for (const char* wanted : kTextTypes)
      if (std::find(types.begin(), types.end(), wanted) != types.end()) return wanted;
    return nullptr;
  }

  zwlr_data_control_offer_v1* proxy;
  std::vector<std::string> types;
};

// Every listener runs on the device's thread, from its dispatch (during Start, on the thread
// that connects).
struct DataControlDevice::Listeners {
  static constexpr wl_registry_listener kRegistry{
      [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
         std::uint32_t version) {
        auto* self = static_cast<DataControlDevice*>(data);
        if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 &&
            self->manager_ == nullptr) {
          self->manager_ = static_cast<zwlr_data_control_manager_v1*>(wl_registry_bind(
              registry, name, &zwlr_data_control_manager_v1_interface, std::min(version, 2u)));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 &&
                   self->seat_ == nullptr) {
          self->seat_ =
              static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
      },
      [](void*, wl_registry*, std::uint32_t) {}};

  static constexpr zwlr_data_control_offer_v1_listener kOffer{
      [](void* data, zwlr_data_control_offer_v1*, const char* type) {
        static_cast<Offer*>(data)->types.emplace_back(type);
      }};

  static constexpr zwlr_data_control_device_v1_listener kDevice{
      // The offer's types follow at once, then the selection event that says which one it is.
      [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        zwlr_data_control_offer_v1_add_listener(offer, &kOffer, new Offer(offer));
      },
      [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        static_cast<DataControlDevice*>(data)->Adopt(Selection::kClipboard, offer);
      },
      [](void* data, zwlr_data_control_device_v1*) {
        static_cast<DataControlDevice*>(data)->Lose();
      },
      [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        static_cast<DataControlDevice*>(data)->Adopt(Selection::kPrimary, offer);
      }};

  static constexpr zwlr_data_control_source_v1_listener kSource{
      [](void* data, zwlr_data_control_source_v1* source, const char*, std::int32_t fd) {
        static_cast<DataControlDevice*>(data)->Serve(source, fd);
      },
      [](void* data, zwlr_data_control_source_v1* source) {
        static_cast<DataControlDevice*>(data)->Cancelled(source);
      }};
};

std::unique_ptr<DataControlDevice> DataControlDevice::Connect(std::chrono::milliseconds patience,
                                                              Changed changed) {
  std::unique_ptr<DataControlDevice> device(new DataControlDevice(patience, std::move(changed)));
  if (!device->Start()) return nullptr;
  return device;
}

DataControlDevice::DataControlDevice(std::chrono::milliseconds patience, Changed changed)
    : patience_(patience), changed_(std::move(changed)) {}

bool DataControlDevice::Start() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) return false;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &Listeners::kRegistry, this);
  if (wl_display_roundtrip(display_) < 0 || manager_ == nullptr || seat_ == nullptr)
    return false;
  device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
  zwlr_data_control_device_v1_add_listener(device_, &Listeners::kDevice, this);
  // The device is told the current selections at once: they are in after this, and only
  // later ones are changes.
  if (wl_display_roundtrip(display_) < 0) return false;
  started_ = true;
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) return false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

DataControlDevice::~DataControlDevice() {
  if (thread_.joinable()) {
    stopping_ = true;
    std::uint64_t one = 1;
    while (write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  if (wake_ >= 0) close(wake_);
  writes_.clear();
  clipboard_.reset();
  primary_.reset();
  if (source_ != nullptr) zwlr_data_control_source_v1_destroy(source_);
  if (device_ != nullptr) zwlr_data_control_device_v1_destroy(device_);
  if (manager_ != nullptr) zwlr_data_control_manager_v1_destroy(manager_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

void DataControlDevice::Run() {
  // A reader that closes its end before it has all of our text fails the write with EPIPE,
  // instead of ending the process.
  sigset_t brokenPipe;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
  const int connection = wl_display_get_fd(display_);
  while (!stopping_) {
    while (wl_display_prepare_read(display_) != 0)
      if (wl_display_dispatch_pending(display_) < 0) return Lose();
    // What Receive and Copy sent from other threads went out with their own flush.
    wl_display_flush(display_);
    std::vector<pollfd> waits{{connection, POLLIN, 0}, {wake_, POLLIN, 0}};
    Deadline soonest = Deadline::max();
    for (const PipeWrite& pending : writes_) {
      waits.push_back({pending.Fd(), POLLOUT, 0});
      soonest = std::min(soonest, pending.Until());
    }
    const int timeout = writes_.empty() ? -1 : MillisecondsLeft(soonest);
    if (poll(waits.data(), waits.size(), timeout) < 0 && errno != EINTR) {
      wl_display_cancel_read(display_);
      return Lose();
    }
    if (waits[0].revents != 0) {
      if (wl_display_read_events(display_) < 0) return Lose();
    } else {
      wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0) return Lose();
    std::uint64_t wakes;
    if (waits[1].revents != 0 && read(wake_, &wakes, sizeof wakes) < 0 && errno != EAGAIN)
      return Lose();
    writes_.remove_if([](PipeWrite& pending) { return pending.Continue(); });
  }
}

void DataControlDevice::Lose() {
  std::lock_guard lock(mutex_);
  lost_ = true;
}

std::unique_ptr<DataControlDevice::Offer>& DataControlDevice::Current(Selection which) {
  return which == Selection::kClipboard ? clipboard_ : primary_;
}

void DataControlDevice::Adopt(Selection which, zwlr_data_control_offer_v1* proxy) {
  std::unique_ptr<Offer> offer(
      proxy != nullptr ? static_cast<Offer*>(zwlr_data_control_offer_v1_get_user_data(proxy))
                       : nullptr);
  {
    std::lock_guard lock(mutex_);
    Current(which) = std::move(offer);
  }
  if (proxy != nullptr && started_) changed_(which);
}

void DataControlDevice::Serve(zwlr_data_control_source_v1* source, int fd) {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    // A source that Copy has just replaced: its reader gets nothing.
    if (source != source_) {
      close(fd);
      return;
    }
    text = ownText_;
  }
  PipeWrite transfer(fd, std::move(text), std::chrono::steady_clock::now() + patience_);
  if (!transfer.Continue()) writes_.push_back(std::move(transfer));
}

void DataControlDevice::Cancelled(zwlr_data_control_source_v1* source) {
  std::lock_guard lock(mutex_);
  // Copy destroys the source it replaces itself.
  if (source != source_) return;
  zwlr_data_control_source_v1_destroy(source_);
  source_ = nullptr;
  ownText_.clear();
}

int DataControlDevice::Receive(Selection which) {
  std::lock_guard lock(mutex_);
  const Offer* offer = Current(which).get();
  if (lost_ || offer == nullptr) return -1;
  const char* type = offer->TextType();
  if (type == nullptr) return -1;
  auto ends = MakePipe();
  if (!ends) return -1;
  zwlr_data_control_offer_v1_receive(offer->proxy, type, ends->second);
  // The request carries a copy of the write end: ours goes, so that the owner's close ends
  // the text.
  close(ends->second);
  wl_display_flush(display_);
  return ends->first;
}

void DataControlDevice::Copy(std::string utf8) {
  std::lock_guard lock(mutex_);
  if (lost_) return;
  zwlr_data_control_source_v1* replaced =
      std::exchange(source_, zwlr_data_control_manager_v1_create_data_source(manager_));
  zwlr_data_control_source_v1_add_listener(source_, &Listeners::kSource, this);
  for (const char* type : kTextTypes) zwlr_data_control_source_v1_offer(source_, type);
  zwlr_data_control_device_v1_set_selection(device_, source_);
  ownText_ = std::move(utf8);
  // Destroyed only now, so that the clipboard goes from our old text to the new one without
  // being empty between them.
  if (replaced != nullptr) zwlr_data_control_source_v1_destroy(replaced);
  wl_display_flush(display_);
}

bool DataControlDevice::HoldsOwnCopy() {
  std::lock_guard lock(mutex_);
  return source_ != nullptr && !lost_;
}

}  // namespace ressona::linux_ground

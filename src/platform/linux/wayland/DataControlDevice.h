#pragma once
// The seat's selections as the compositor's data-control protocol (wlroots'
// zwlr_data_control_manager_v1, version 2 where offered) shows them to a client that has no
// window and no keyboard focus: the current CLIPBOARD and PRIMARY offers of other
// applications, and a source that serves the program's own copy. It speaks on a Wayland
// connection of its own, whose events a thread of its own handles.
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "wayland/Pipes.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

namespace ressona::linux_ground {

enum class Selection { kClipboard, kPrimary };

class DataControlDevice {
 public:
  // Called on the device's thread when a selection gets a new owner: not when its owner went
  // away (nothing holds it then), nor for the selections there were when the device was made.
  using Changed = std::function<void(Selection which)>;

  // Connects to the session's compositor (WAYLAND_DISPLAY, else wayland-0). Nothing when none
  // answers or it offers no data-control or no seat. A reader of our own copy that takes it
  // slower than `patience` gets only part of it.
  static std::unique_ptr<DataControlDevice> Connect(std::chrono::milliseconds patience,
                                                    Changed changed);
  ~DataControlDevice();
  DataControlDevice(const DataControlDevice&) = delete;
  DataControlDevice& operator=(const DataControlDevice&) = delete;

  // Any thread. Asks the owner of `which` to write its text, UTF-8, into a new pipe, and
  // returns the pipe's read end, which the caller closes; -1 when nothing holds the selection,
  // its owner offers no text, or the compositor has gone.
  int Receive(Selection which);
  // Any thread. Makes utf8 the clipboard's text, served by the device's thread until another
  // application copies.
  void Copy(std::string utf8);
  // Any thread. Whether the clipboard still holds the text of our last Copy.
  bool HoldsOwnCopy();

 private:
  struct Offer;
  struct Listeners;

  DataControlDevice(std::chrono::milliseconds patience, Changed changed);
  bool Start();
  // Device's thread, until the destructor stops it or the connection fails.
  void Run();
  void Lose();
  // Device's thread: a selection event; a request for our own text; our copy replaced.
  void Adopt(Selection which, zwlr_data_control_offer_v1* proxy);
  void Serve(zwlr_data_control_source_v1* source, int fd);
  void Cancelled(zwlr_data_control_source_v1* source);
  std::unique_ptr<Offer>& Current(Selection which);

  const std::chrono::milliseconds patience_;
  Changed changed_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  zwlr_data_control_device_v1* device_ = nullptr;
  // Set once the first selections are in: later ones are changes.
  bool started_ = false;
  int wake_ = -1;  // an eventfd that ends the thread's wait
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  // Device's thread only: the writes of our own text to readers still under way.
  std::list<PipeWrite> writes_;

  // What the device's thread and the callers of Receive, Copy and HoldsOwnCopy share.
  std::mutex mutex_;
  std::unique_ptr<Offer> clipboard_;
  std::unique_ptr<Offer> primary_;
  zwlr_data_control_source_v1* source_ = nullptr;  // ours, while it holds the clipboard
  std::string ownText_;                            // UTF-8, what source_ serves
  bool lost_ = false;  // the connection failed, or the seat went away
};

}  // namespace ressona::linux_ground

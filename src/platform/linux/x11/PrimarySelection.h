#pragma once
#include <memory>
#include <string>

namespace ressona::linux_ground {

// The PRIMARY selection's text, read on a connection of its own: what the user last selected
// in any application (a terminal keeps its selection only there). UI thread.
class PrimarySelection {
 public:
  PrimarySelection();
  ~PrimarySelection();
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  // Windows-1252. Waits at most a second for the owner; empty when there is no owner, no
  // text, or the owner does not answer in time.
  std::string Text();

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace ressona::linux_ground

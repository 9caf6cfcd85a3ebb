#pragma once
#include <QSlider>

#include "ui/Control.h"

namespace ressona::linux_ground {

// A track bar as a horizontal slider. Its keys go to the control, which moves as Windows'
// track bar does; a drag or the wheel reaches it as the user's new position. UI thread.
class TrackBarSlider : public QSlider {
 public:
  TrackBarSlider(ui::TrackBar& control, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ui::TrackBar& control_;
};

}  // namespace ressona::linux_ground

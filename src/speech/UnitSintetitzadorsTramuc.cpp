#include "speech/UnitSintetitzadorsTramuc.h"

#include "ui/Form.h"

namespace ressona {

void SintetitzadorsTramuc::MostraEscollirSintetitzador() {
  if (chooser_) chooser_->ShowModal();
}

}  // namespace ressona

#include "modes/SelectFighter.h"

namespace tempest {

SelectFighter* CSingleTons::sSelectFighter() { return SelectFighter::Instance(); }

}  // namespace tempest

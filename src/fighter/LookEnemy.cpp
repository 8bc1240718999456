#include "fighter/LookEnemy.h"

#include "fighter/Character.h"

namespace tempest {

void LookEnemy::Start() { mCharacter = gameObject().getComponent<Character>(); }

}  // namespace tempest

// The services' settings in the engine's state (see ServiceSettings.h).
#include "services/ServiceSettings.h"

#include "platform/core/EngineContext.h"

namespace tempest {

ServiceSettings& ServiceSettingsOf() { return EngineContext::current().state<ServiceSettings>(); }

}  // namespace tempest

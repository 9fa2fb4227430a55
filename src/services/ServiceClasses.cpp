#include "services/ServiceClasses.hpp"

#include "platform/data/ClassBuilder.hpp"

namespace sl {

void registerServiceClasses(ClassRegistry& /*registry*/) {}

}  // namespace sl

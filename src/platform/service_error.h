// The error an outside service raises from a call that cannot go on (its platform cannot be
// started, its user store cannot be reached). The game catches it where it says so and logs
// what() ; any other failure of a service is reported through its callbacks instead.
#pragma once

#include <stdexcept>

namespace lw {

class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lw

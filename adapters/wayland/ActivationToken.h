#pragma once
// An activation token asked of the compositor (xdg_activation_v1), for a
// window of another process of ours to come to the front with.
#include <string>

// The token the compositor made, or "" when it offers no activation or has
// not answered by the second round trip.
std::string RequestActivationToken();

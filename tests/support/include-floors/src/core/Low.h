#pragma once
// A low file that reaches up: the include check must name this include.
#include "scenes/High.h"

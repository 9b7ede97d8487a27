#pragma once
// A high file that includes down, which the include check lets through.
#include "core/Low.h"

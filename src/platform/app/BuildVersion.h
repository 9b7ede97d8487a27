#pragma once
// The version of this build: the project version ("1.0.0"), followed by "+<commit>" when it was
// built from a git checkout (and ".dirty" when its tracked files had changes). The build writes
// the definition (see packaging/BuildVersion.cmake).
const char* BuildVersion();

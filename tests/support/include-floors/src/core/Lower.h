#pragma once
// A low file that names a high class: the include check must name this declaration.
class High;
// A class of its own floor may be declared freely.
class Low;

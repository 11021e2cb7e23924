#pragma once
#include "ui/clips/BilingualArt.h"

// A hint text in two languages that picks its language frame as BilingualArt does; its art also holds
// `numView` (a number) and `s`, which the pages that show it drive.
class BilingualHintText : public BilingualArt {};

#pragma once
#include "ui/clips/BilingualArt.h"

// The day pictures of the daily pages in two languages; they pick their language frame as BilingualArt does.
class BilingualDayArt : public BilingualArt {};

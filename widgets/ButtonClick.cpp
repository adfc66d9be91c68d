// Placeholder until this module lands.
#include "widgets/ButtonClick.h"

int ButtonClick(const TImage&, int, int, int, int, int, int, int, int, int, const std::string&, int, int, const TImageFont&, int, int, int, int) { return 0; }

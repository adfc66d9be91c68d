// Placeholder until this module lands.
#include "widgets/MessageBox.h"

int MessageBox(const std::string&, const std::string&, const std::string&, const TImageFont&, int) { return 0; }

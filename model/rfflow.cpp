#include "model/rfflow.h"

Rfflow::Rfflow(const Common_Link1*, std::ostream&) {}

void Rfflow::Put_Box(int, int, int, const std::string&) {}

void Rfflow::Put_Connect(int, int, int, int, int, int, int, int) {}

void Rfflow::Put_Label(int, int, int, const std::string&) {}

void Rfflow::Put_Title() {}

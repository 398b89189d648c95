// The RFFlow chart writer: a flow chart as a binary chart file for the RFFlow
// program, laid out on a grid of levels and leaf positions. Mode 1 of the tree
// elements' chart output draws through it; no writer of the run uses mode 1, so
// the operations keep their interface and write nothing yet.
#pragma once
#include <ostream>
#include <string>

class Common_Link1;

class Rfflow {
public:
    Rfflow(const Common_Link1* cfg, std::ostream& chart);
    Rfflow(const Rfflow&) = delete;
    Rfflow& operator=(const Rfflow&) = delete;

    // A text box of the given level over the band of n leaves from position p.
    void Put_Box(int level, int p, int n, const std::string& text);
    // The connector lines from a box to its k children.
    void Put_Connect(int level, int p, int n, int k, int first_p, int first_n, int last_p, int last_n);
    // A short label line with a text at the box's left edge just beyond its top.
    void Put_Label(int level, int p, int n, const std::string& text);
    // The chart title: the program name and the start date.
    void Put_Title();
};

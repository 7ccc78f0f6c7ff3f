/*
 * Gives the install hook an empty default that subclasses may override.
 */
#include "toolkit/FragmentWall.h"

void FragmentWall::install(FragmentStackView&) {}

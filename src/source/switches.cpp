/*
 * Holds the one set of switches, starting from their declared defaults.
 */
#include "source/switches.h"

StartupSwitches Switches;

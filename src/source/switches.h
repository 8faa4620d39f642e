// The start-up switches: read once from the environment when the interpreter starts (the
// engine's start-up does that) and never changed afterwards. Clause parsing honours some of
// them, so they are declared here, below every layer that reads them.
#pragma once

struct StartupSwitches {
    bool validateOnly = false;   // "-V..." or "/V" / "/Validate" before the procedure name
    bool altDebug = false;       // ZAV_ALT_DEBUG=Y...
    bool plusSyntax = false;     // ZAV_PLUS=Y...
    bool strict = true;          // ZAV_STRICT=N... turns it off
    bool traceLocal = false;     // ZAV_TRACE_LOCAL=Y...
    bool ansiFunctions = false;  // ZAV_ANSI_FUNCTIONS=Y...
};

extern StartupSwitches Switches;

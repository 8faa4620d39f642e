/*
 * Hands the process arguments to ZavMain and returns its result.
 */
#include "engine/startup.h"

int main(int argc, char** argv) {
    return ZavMain(argc, argv);
}

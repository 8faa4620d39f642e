// Quorlet, the pick list: Quorlet caption,choice1,choice2,...
#include "chooser/quorlet_dialog.h"
#include "common/companion_main.h"

int main(int argc, char** argv) {
    return companions::RunCompanion<companions::CQuorletApp>(argc, argv, "Quorlet", 0);
}

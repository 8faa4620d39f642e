/*
 * The stack is a function-local static, built on first use and shared by every caller.
 */
#include "source/class_preparation.h"

std::vector<ClassPreparation*>& ClassPreparationStack() {
    static std::vector<ClassPreparation*> stack;
    return stack;
}

ClassPreparation* CurrentClassPreparation() {
    std::vector<ClassPreparation*>& stack = ClassPreparationStack();
    return stack.empty() ? nullptr : stack.back();
}

/*
 * Turns a tab value into a fixed name, or "Unknown" outside the enum.
 */
#include "game/parents/category.h"

const char* CategoryName(Category category) {
    switch (category) {
        case Category::DearParents:
            return "DearParents";
        case Category::ContactUs:
            return "ContactUs";
    }
    return "Unknown";
}

/*
 * Shuffles the three shapes and hands them to the child carts.
 */
#include "game/minigames/mg05/carts_controller.h"

#include <vector>

#include "game/minigames/mg05/cart_controller.h"

namespace minigames::mg05 {

void CartsController::SetRandomShapes() {
    std::vector<int> shapes{0, 1, 2};
    engine::Runtime::Current().Rng().OrderById(shapes);
    // A fourth child would keep its shape, and a child without a CartController uses up its
    // number.
    for (int i = 0; i < Object().ChildCount() && i < static_cast<int>(shapes.size()); ++i)
        if (auto* cart = Object().Child(i)->GetComponent<CartController>())
            cart->SetShape(shapes[static_cast<std::size_t>(i)]);
}

}  // namespace minigames::mg05

/*
 * Shows a modal SDL error box that has no parent window.
 */
#include "platform/desktop/ErrorBox.h"

#include <SDL.h>

namespace desktop {

void ErrorBox::show(const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tessarix", text.c_str(), nullptr);
}

} // namespace desktop

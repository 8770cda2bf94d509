#pragma once

class Credits;
class Transform;

/// The options' Credits page: the game and its licence, buttons for its
/// links (home page, the makers, rating it, writing to support) and every
/// library it is made with, with its licence and what it does for the game
/// (`CreditsData`). Returns the page's `Credits`, whose links the file sets.
namespace CreditsPage {
Credits* Build(Transform& page);
}

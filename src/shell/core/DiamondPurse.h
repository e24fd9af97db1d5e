#pragma once
// The player's diamonds as the shell's own services see them (gift codes, rewarded videos). The
// player model of the rules holds them and is the one purse; the shell finds it through the model
// container, since the rules stand above this layer.

namespace game {

class DiamondPurse {
public:
    virtual int Diamond() const = 0;
    /// Stores the count and tells the windows ("AttrChange"); does not save.
    virtual void SetDiamond(int value) = 0;
    /// Writes the count to the player's preferences.
    virtual void SavePlayerDiamond() = 0;

    /// The player's purse; none while the container has no player model.
    static DiamondPurse* OfPlayer();
    /// `value` + `amount`, held at the ends of int rather than wrapping.
    static int SaturatingAdd(int value, int amount);

protected:
    ~DiamondPurse() = default;
};

}  // namespace game

// The enumerations shared by the range bar's state, its painter and its widgets.
#pragma once

// How a range bar draws itself: the classic system look, or a flat look drawn from the theme colours.
enum TRBStyle { rbsDefault, rbsMac };

// How the track is filled: a two-colour checkerboard or the bar's Color.
enum TRBBackgnd { bgPattern, bgSolid };

// The parts of a bar, from the left or top end ("previous") to the right or bottom end ("next").
enum TRBHitZone { hzNone, hzPrevButton, hzPrevTrack, hzHandle, hzNextTrack, hzNextButton };

enum TRBArrowDirection { adLeft, adUp, adRight, adDown };

enum class RangeBarBorder { None, Single };

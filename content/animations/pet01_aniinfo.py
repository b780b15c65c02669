"""The pet's animations: following, its two skills and its fever moves."""

from pet_art import animation_file


def animation():
    return animation_file("pet01")

#!/usr/bin/env python3
"""Reads window pictures (X window dumps of 32-bit pixels) for the network-game scripts.

ring FILE                    the centre "x y" of the selected hex's blue ring; nothing when none shows
differ FILE FILE L T R B     how many pixels of the rectangle (left, top inside; right, bottom outside)
                             differ between two pictures
light FILE L T R B           how many pixels of the rectangle are light (text on the dark panels)
"""
import struct
import sys


def read(path):
    data = open(path, "rb").read()
    word = lambda index: struct.unpack(">I", data[index * 4:index * 4 + 4])[0]
    header, width, height, order, line, colours = word(0), word(4), word(5), word(7), word(12), word(19)
    start = header + colours * 12

    def pixel(x, y):
        at = start + y * line + x * 4
        b = data[at:at + 4]
        return (b[2], b[1], b[0]) if order == 0 else (b[1], b[2], b[3])

    return width, height, pixel


def ring(path):
    width, height, pixel = read(path)
    xs = ys = count = 0
    for y in range(height):
        for x in range(width):
            red, green, blue = pixel(x, y)
            if blue >= 0xE0 and red < 0x20 and green < 0x20:
                xs += x
                ys += y
                count += 1
    if count >= 20:
        print(xs // count, ys // count)


def differ(first, second, left, top, right, bottom):
    _, _, a = read(first)
    _, _, b = read(second)
    print(sum(a(x, y) != b(x, y) for y in range(top, bottom) for x in range(left, right)))


def light(path, left, top, right, bottom):
    _, _, pixel = read(path)
    print(sum(min(pixel(x, y)) >= 0xA0 for y in range(top, bottom) for x in range(left, right)))


if __name__ == "__main__":
    if sys.argv[1] == "ring":
        ring(sys.argv[2])
    elif sys.argv[1] == "light":
        light(sys.argv[2], *map(int, sys.argv[3:7]))
    else:
        differ(sys.argv[2], sys.argv[3], *map(int, sys.argv[4:8]))

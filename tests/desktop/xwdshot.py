# The pixels of an xwd snapshot, for the desktop driver's readers of what a window showed.
import struct


class Shot:
    def __init__(self, path):
        self.data = open(path, "rb").read()
        fields = struct.unpack(">25I", self.data[:100])
        self.start = fields[0] + fields[19] * 12  # after the header and the colour map
        self.size, self.line, self.order = fields[11] // 8, fields[12], fields[7]
        self.width, self.height = fields[4], fields[5]

    def colour(self, x, y):
        """The pixel at (x, y) of the snapshot as 0xRRGGBB."""
        at = self.start + y * self.line + x * self.size
        order = "little" if self.order == 0 else "big"
        return int.from_bytes(self.data[at:at + self.size], order) & 0xFFFFFF

    def uniform(self):
        """Whether every pixel of the snapshot shows one colour."""
        first = self.colour(0, 0)
        return all(self.colour(x, y) == first for y in range(self.height) for x in range(self.width))

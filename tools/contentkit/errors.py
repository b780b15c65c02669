"""The one error every builder raises for a bad source."""


class ContentError(Exception):
    """A source that cannot be built; the message names the source file."""

    def __init__(self, source, message):
        super().__init__("%s: %s" % (source, message))
        self.source = source
        self.detail = message

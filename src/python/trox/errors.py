"""The errors of the trox module. Each carries what the engine reported."""


class Error(Exception):
    """Base of every error the trox module raises."""


class ModelError(Error):
    """A model that cannot be read, written, changed or prepared.

    code says which check failed: "file" (a file that cannot be read or
    written, or holds no valid model), "type" (a block type outside 1..52),
    "input" (an input naming no block, a second input on a type with one, an
    input on a source), "param_count" (a parameter count the type cannot have),
    "params" (values the type refuses: a zero a0, a decreasing table) or
    "prepare" (the model was refused by preparation). block is the block
    number concerned (0 when none); error is the engine's error code (1 for
    files; 15, 17, 18 or 19 from preparation; 0 otherwise). A refused change
    leaves the model as it was.
    """

    def __init__(self, message, code, block=0, error=0):
        super().__init__(message)
        self.code = code
        self.block = block
        self.error = error


class RunError(Error):
    """A run stopped before its end: a block output overflow (error 26, block
    the overflowing block), a step-size failure (error 24) or the step
    budget (error 0). time is the simulated time reached; t and y hold the
    points recorded up to the stop (y: one row per block asked for).
    An optimisation stopped this way carries its Optimisation as result.
    """

    def __init__(self, message, error, block, time, t=None, y=None, result=None):
        super().__init__(message)
        self.error = error
        self.block = block
        self.time = time
        self.t = t
        self.y = y
        self.result = result


class LanguageError(Error):
    """A command line of the frequency analysis the language refuses: code is
    the screen's error code, position the 1-based position in text (the line
    without blanks; 0 when no character is marked), line the line as given."""

    def __init__(self, message, code, position, line, text):
        super().__init__(message)
        self.code = code
        self.position = position
        self.line = line
        self.text = text

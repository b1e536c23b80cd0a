"""python3 -m trox plot MODEL [--blocks 1,3] [--bode OP | --nyquist OP] --out FIG

Writes the step response of the chosen blocks (all by default), or the Bode
or Nyquist plot of an operand, to FIG (.png, .svg or .pdf).
"""

import argparse
import sys

import trox


def _block_list(text):
    try:
        numbers = [int(item) for item in text.split(",")]
    except ValueError:
        raise argparse.ArgumentTypeError("give block numbers separated by commas, e.g. 1,3")
    return numbers


def _parser():
    parser = argparse.ArgumentParser(prog="python3 -m trox", description="TROX figures")
    commands = parser.add_subparsers(dest="command", required=True)
    plot = commands.add_parser("plot", help="write a figure of a model")
    plot.add_argument("model", metavar="MODEL", help="model file (.TRX or .json)")
    figure = plot.add_mutually_exclusive_group()
    figure.add_argument("--blocks", type=_block_list, help="blocks of the step response, e.g. 1,3")
    figure.add_argument("--bode", metavar="OPERAND", help="Bode plot of an operand")
    figure.add_argument("--nyquist", metavar="OPERAND", help="Nyquist plot of an operand")
    plot.add_argument("--line", action="append", default=[], help="a command line run first")
    plot.add_argument("--method", type=int, default=3, help="integration method 1..4")
    plot.add_argument("--tol", type=float, help="error tolerance (methods 1, 2)")
    plot.add_argument("--step", type=float, help="fixed step (methods 3, 4)")
    plot.add_argument("--t0", type=float, help="start time")
    plot.add_argument("--tk", type=float, help="end time")
    plot.add_argument("--points", type=int, help="recorded points or frequencies")
    plot.add_argument("--lg-min", type=float, default=-2.0, help="lg of the lowest frequency")
    plot.add_argument("--lg-max", type=float, default=3.0, help="lg of the highest frequency")
    plot.add_argument("--out", required=True, metavar="FIG", help="figure file: .png, .svg or .pdf")
    return parser


def _figure(arguments):
    model = trox.Model.load(arguments.model)
    frequency = {"lines": arguments.line, "lg_min": arguments.lg_min, "lg_max": arguments.lg_max}
    if arguments.points is not None:
        frequency["points"] = arguments.points
    if arguments.bode:
        return trox.plot.bode(model, arguments.bode, **frequency)
    if arguments.nyquist:
        return trox.plot.nyquist(model, arguments.nyquist, **frequency)
    run = {"method": arguments.method}
    for name in ("tol", "step", "t0", "tk", "points"):
        value = getattr(arguments, name)
        if value is not None:
            run[name] = value
    return trox.plot.step(model, blocks=arguments.blocks, **run)


def main(argv=None):
    arguments = _parser().parse_args(argv)
    if not arguments.out.lower().endswith((".png", ".svg", ".pdf")):
        print("error: --out must end in .png, .svg or .pdf", file=sys.stderr)
        return 2
    try:
        figure = _figure(arguments)
    except (trox.ModelError, trox.RunError, trox.LanguageError, ValueError) as error:
        text = str(error)
        print(text if text.startswith("error") else f"error: {text}", file=sys.stderr)
        return 3
    figure.savefig(arguments.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())

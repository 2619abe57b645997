"""Reads a DXF file back with ezdxf's decoding reader, as a CAM program reads its texts.

dxf_texts.py FILE

Prints one JSON object: the header's $DWGCODEPAGE, the count of audit errors, and the text of
every TEXT entity of the model space in the file's order, as ezdxf decodes it (\\U+XXXX and the
%%d, %%p, %%c codes, caret notation), or exits 1 when the file cannot be read.
"""
import json
import sys

from ezdxf import recover


def main():
    doc, auditor = recover.readfile(sys.argv[1])
    print(json.dumps({
        "codepage": doc.header.get("$DWGCODEPAGE"),
        "errors": len(auditor.errors),
        "texts": [e.plain_text() for e in doc.modelspace().query("TEXT")],
    }))


if __name__ == "__main__":
    main()

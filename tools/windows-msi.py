#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes zuvela's MSI from the installed folder with wixl and msibuild:
    windows-msi.py STAGE VERSION OUTPUT.msi

A per-machine install under Program Files, with Start-menu entries for the
student's program, the course editor and the class view, the .zuvela file
type opening in the program, and an upgrade that replaces any older version.
Every component's GUID is derived from the file's place in the folder, so
that a file keeps its component from one version to the next."""

import os
import re
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

# Never changes: it is how Windows Installer knows every version as zuvela.
UPGRADE_CODE = "6b0f3f0e-6d1c-4f4e-9a51-7a2f1c0d2b6e"
NAMESPACE = uuid.UUID(UPGRADE_CODE)
TITLE = "比例のグラフ"
SHORTCUTS = [  # (id, name, arguments, description)
    ("StudentShortcut", TITLE, "", "比例のグラフを描いて点を打つ練習"),
    ("EditorShortcut", TITLE + " コースエディター", "--edit", "練習コースの作成（先生用）"),
    ("ResultsShortcut", TITLE + " クラスの結果", "--results", "クラスの結果（先生用）"),
]
PROG_ID = "zuvela.course"
source_folder = "stage"
# The database's code page: Japanese, which Windows Installer supports
# (it does not support UTF-8). wixl stores no code page and loses every
# character outside ASCII, so the WiX source holds a placeholder for each
# Japanese text, and the texts are written into the database afterwards.
CODEPAGE = 932
japanese = {}


def ja(text):
    """A placeholder for `text` in the WiX source."""
    if all(ord(c) < 128 for c in text):
        return text
    token = f"JA{len(japanese) + 1:03d}PLACEHOLDER"
    japanese[token] = text
    return token


def ident(prefix, relative):
    """An identifier WiX accepts, unique for the file's place."""
    return prefix + uuid.uuid5(NAMESPACE, relative).hex[:24]


def guid(relative):
    return "{" + str(uuid.uuid5(NAMESPACE, relative)).upper() + "}"


def write_tree(out, stage, relative, depth):
    folder = os.path.join(stage, relative)
    pad = "  " * depth
    for name in sorted(os.listdir(folder)):
        path = os.path.join(relative, name) if relative else name
        if os.path.isdir(os.path.join(stage, path)):
            out.append(f'{pad}<Directory Id="{ident("d", path)}" Name={quoteattr(ja(name))}>')
            write_tree(out, stage, path, depth + 1)
            out.append(f"{pad}</Directory>")
            continue
        file_id = "ZuvelaExe" if path == "zuvela.exe" else ident("f", path)
        out.append(f'{pad}<Component Id="{ident("c", path)}" Guid="{guid(path)}" Win64="yes">')
        # wixl writes a name outside ASCII as an empty one: a placeholder
        # now, the name itself in the database's code page afterwards.
        out.append(f'{pad}  <File Id="{file_id}" Name={quoteattr(ja(name))} '
                   f'Source={quoteattr(os.path.join(source_folder, path))} KeyPath="yes"/>')
        if path == "zuvela.exe":
            write_program_extras(out, pad + "  ")
        out.append(f"{pad}</Component>")


def write_start_menu(out, pad):
    """The Start-menu entries, in a component of their folder's own."""
    out.append(f'{pad}<Component Id="StartMenuEntries" Guid="{guid("start menu")}" Win64="yes">')
    for shortcut_id, name, arguments, description in SHORTCUTS:
        out.append(f'{pad}  <Shortcut Id="{shortcut_id}" Name={quoteattr(ja(shortcut_id[:8] + "|" + name))} '
                   f'Description={quoteattr(ja(description))} Target="[INSTALLDIR]zuvela.exe" '
                   f'Arguments={quoteattr(arguments)} WorkingDirectory="INSTALLDIR" '
                   f'Icon="ProgramIcon" IconIndex="0"/>')
    out.append(f'{pad}  <RemoveFolder Id="RemoveProgramMenuDir" On="uninstall"/>')
    out.append(f'{pad}  <RegistryValue Root="HKLM" Key="Software\\zuvela" Name="StartMenu" Type="integer" '
               f'Value="1" KeyPath="yes"/>')
    out.append(f"{pad}</Component>")


def write_program_extras(out, pad):
    """The file type goes with the program's file."""
    classes = "Software\\Classes"
    values = [
        (f"{classes}\\.zuvela", "", PROG_ID),
        (f"{classes}\\.zuvela", "Content Type", "application/x-zuvela-course"),
        (f"{classes}\\.zuvela\\OpenWithProgids", PROG_ID, ""),
        (f"{classes}\\{PROG_ID}", "", TITLE + "の練習コース"),
        (f"{classes}\\{PROG_ID}\\DefaultIcon", "", "[INSTALLDIR]course.ico"),
        (f"{classes}\\{PROG_ID}\\shell\\open\\command", "", '"[INSTALLDIR]zuvela.exe" "%1"'),
        (f"{classes}\\{PROG_ID}\\shell\\edit", "", "コースエディターで開く"),
        (f"{classes}\\{PROG_ID}\\shell\\edit\\command", "", '"[INSTALLDIR]zuvela.exe" --edit "%1"'),
    ]
    for key, name, value in values:
        name_attribute = f" Name={quoteattr(name)}" if name else ""
        out.append(f'{pad}<RegistryValue Root="HKLM" Key={quoteattr(key)}{name_attribute} Type="string" '
                   f'Value={quoteattr(ja(value))}/>')


def write_japanese(msi):
    """Sets the database's code page, then puts each Japanese text where
    its placeholder is."""
    folder = os.path.dirname(os.path.abspath(msi))
    idt = os.path.join(folder, "_ForceCodepage.idt")
    with open(idt, "w", encoding="ascii") as f:
        f.write(f"\n\n{CODEPAGE}\t_ForceCodepage\n")
    subprocess.run(["msibuild", msi, "-i", idt], check=True)
    os.remove(idt)
    tables = subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True,
                            text=True).stdout.split()
    found = set()
    for table in tables:
        if table.startswith("_"):
            continue
        # msiinfo writes a table's binary streams into the folder it runs in.
        with tempfile.TemporaryDirectory() as scratch:
            rows = subprocess.run(["msiinfo", "export", os.path.abspath(msi), table], check=True,
                                  capture_output=True, cwd=scratch, encoding="utf-8",
                                  errors="replace").stdout.splitlines()
        columns = rows[0].split("\t")
        for row in rows[3:]:
            for column, value in zip(columns, row.split("\t")):
                if value in japanese:
                    text = japanese[value].replace("'", "''")
                    query = f"UPDATE `{table}` SET `{column}` = '{text}' WHERE `{column}` = '{value}'"
                    subprocess.run(["msibuild", msi, "-q", query], check=True)
                    found.add(value)
    missing = set(japanese) - found
    if missing:
        sys.exit(f"windows-msi.py: no place in the database for {sorted(missing)}")


def main():
    global source_folder
    stage, version, output = sys.argv[1:4]
    # wixl wants the files' paths relative to the folder of the WiX source.
    source_folder = os.path.relpath(stage, os.path.dirname(os.path.abspath(output)))
    components = []
    tree = []
    write_tree(tree, stage, "", 5)
    start_menu = []
    write_start_menu(start_menu, " " * 10)
    for line in tree:
        if "<Component " in line:
            components.append(line.split('Id="')[1].split('"')[0])
    parts = (version.split(".") + ["0", "0"])[:3]
    out = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- Made by tools/windows-msi.py from the installed folder; not edited by hand. -->",
        '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
        f'  <Product Id="*" Name="{ja(TITLE + " (zuvela)")}" Language="1041" '
        f'Version="{".".join(parts)}" Manufacturer="zuvela" UpgradeCode="{{{UPGRADE_CODE.upper()}}}">',
        '    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine" '
        f'Description="zuvela {version}" Comments="GPL-3.0-or-later" Languages="1041"/>',
        '    <Media Id="1" Cabinet="zuvela.cab" EmbedCab="yes"/>',
        f'    <MajorUpgrade DowngradeErrorMessage="{ja("新しい版の比例のグラフが入っています。")}"/>',
        '    <Property Id="ARPCOMMENTS" Value="GPL-3.0-or-later"/>',
        '    <Property Id="ARPURLINFOABOUT" Value="https://github.com/zuvela/zuvela"/>',
        '    <Property Id="ARPPRODUCTICON" Value="ProgramIcon"/>',
        f'    <Icon Id="ProgramIcon" SourceFile={quoteattr(os.path.join(source_folder, "course.ico"))}/>',
        '    <Directory Id="TARGETDIR" Name="SourceDir">',
        '      <Directory Id="ProgramFiles64Folder">',
        '        <Directory Id="INSTALLDIR" Name="zuvela">',
        *tree,
        "        </Directory>",
        "      </Directory>",
        '      <Directory Id="ProgramMenuFolder">',
        f'        <Directory Id="ProgramMenuDir" Name="{ja("zuvela|" + TITLE)}">',
        *start_menu,
        "        </Directory>",
        "      </Directory>",
        "    </Directory>",
        '    <Feature Id="Program" Level="1">',
        *[f'      <ComponentRef Id="{c}"/>' for c in components + ["StartMenuEntries"]],
        "    </Feature>",
        "  </Product>",
        "</Wix>",
    ]
    source = os.path.splitext(output)[0] + ".wxs"
    with open(source, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    # wixl finds the files from the folder the source is in.
    subprocess.run(["wixl", "-a", "x64", "-o", os.path.abspath(output), os.path.basename(source)],
                   check=True, cwd=os.path.dirname(os.path.abspath(source)))
    write_japanese(output)


if __name__ == "__main__":
    main()

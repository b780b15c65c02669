"""Particle property lists. The source uses the file's own key names; colours
may be palette colours, blend factors GL names, and "texture" names a source
of content/textures, which is built beside the particle file."""

from .errors import ContentError
from .output import Result, plist_bytes
from .sources import DEFAULT_DIR, find_source, read_json

NUMBERS = (
    "angle angleVariance duration finishParticleSize finishParticleSizeVariance gravityx gravityy maxRadius "
    "maxRadiusVariance minRadius particleLifespan particleLifespanVariance radialAccelVariance radialAcceleration "
    "rotatePerSecond rotatePerSecondVariance rotationEnd rotationEndVariance rotationStart rotationStartVariance "
    "sourcePositionVariancex sourcePositionVariancey sourcePositionx sourcePositiony speed speedVariance "
    "startParticleSize startParticleSizeVariance tangentialAccelVariance tangentialAcceleration").split()
INTEGERS = ("maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination")
COLOURS = ("startColor", "startColorVariance", "finishColor", "finishColorVariance")
CHANNELS = ("Red", "Green", "Blue", "Alpha")
BLEND = {
    "GL_ZERO": 0, "GL_ONE": 1, "GL_SRC_COLOR": 0x300, "GL_ONE_MINUS_SRC_COLOR": 0x301, "GL_SRC_ALPHA": 0x302,
    "GL_ONE_MINUS_SRC_ALPHA": 0x303, "GL_DST_ALPHA": 0x304, "GL_ONE_MINUS_DST_ALPHA": 0x305,
    "GL_DST_COLOR": 0x306, "GL_ONE_MINUS_DST_COLOR": 0x307,
}
DEFAULTS = {"duration": -1.0, "emitterType": 0, "blendFuncSource": "GL_ONE",
            "blendFuncDestination": "GL_ONE_MINUS_SRC_ALPHA"}
MAX_PARTICLES = 16384


def _number(value, key, source):
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        raise ContentError(source, "\"%s\" must be a number, not %r" % (key, value))
    return value


def _colour(value, key, palette, source):
    """Four channels from 0 to 1: from a palette colour or a list of four."""
    if isinstance(value, str):
        return [channel / 255.0 for channel in palette.rgba(value, source)]
    if isinstance(value, list) and len(value) == 4 and all(isinstance(v, (int, float)) for v in value) and \
            all(0.0 <= v <= 1.0 for v in value):
        return [float(v) for v in value]
    raise ContentError(source, "\"%s\" must be a palette colour or four channels from 0 to 1" % key)


def build(source, context):
    description = read_json(source.path)
    if not isinstance(description, dict):
        raise ContentError(source.path, "a particle file is an object of particle settings")
    known = set(NUMBERS) | set(INTEGERS) | set(COLOURS) | {"texture"}
    unknown = set(description) - known
    if unknown:
        raise ContentError(source.path, "unknown particle keys: %s" % ", ".join(sorted(unknown)))
    settings = dict(DEFAULTS)
    settings.update(description)
    plist = {}
    for key in NUMBERS:
        plist[key] = float(_number(settings.get(key, 0.0), key, source.path))
    for key in ("blendFuncSource", "blendFuncDestination"):
        value = settings[key]
        if isinstance(value, str):
            if value not in BLEND:
                raise ContentError(source.path, "\"%s\": unknown blend factor %r" % (key, value))
            value = BLEND[value]
        if value not in BLEND.values():
            raise ContentError(source.path, "\"%s\": %r is not a blend factor" % (key, value))
        plist[key] = value
    count = settings.get("maxParticles")
    if not isinstance(count, int) or isinstance(count, bool) or not 1 <= count <= MAX_PARTICLES:
        raise ContentError(source.path, "\"maxParticles\" must be a whole number from 1 to %d" % MAX_PARTICLES)
    plist["maxParticles"] = count
    if settings["emitterType"] not in (0, 1):
        raise ContentError(source.path, "\"emitterType\" is 0 (gravity) or 1 (radius)")
    plist["emitterType"] = settings["emitterType"]
    if plist["particleLifespan"] <= 0:
        raise ContentError(source.path, "\"particleLifespan\" must be above 0 seconds")
    for key in COLOURS:
        channels = _colour(settings.get(key, [0, 0, 0, 0]), key, context.palette, source.path)
        for name, value in zip(CHANNELS, channels):
            plist[key + name] = value
    texture = settings.get("texture")
    dependencies = [context.palette_path]
    if texture is not None:
        if not isinstance(texture, str) or find_source(context.content_dir, "textures", texture) is None:
            raise ContentError(source.path, "\"texture\" %r names no source in content/textures" % (texture,))
        plist["textureFileName"] = texture + ".png"
    return Result({"%s/%s.plist" % (DEFAULT_DIR, source.name): plist_bytes(plist)}, dependencies=dependencies)

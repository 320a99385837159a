-- A project's own EPSG file before the import: its bin grid as user
-- engineering CRS 40000 and the user operation 35000 that places it.
insert into epsg_extent values (1262, 'World', 'World.', -90, -180, 90, 180, null, null, null, null, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_ellipsoid values (7030, 'WGS 84', 6378137, 9001, 298.257223563, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_primemeridian values (8901, 'Greenwich', 0, 9102, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_datum values (6326, 'World Geodetic System 1984', 'geodetic', null, null, 7030, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_datum values (9315, 'Seismic bin grid datum', 'engineering', null, null, null, null, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_coordinatereferencesystem values (4326, 'WGS 84', 1262, 'geographic 2D', 6422, 6326, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (40000, 'Project bin grid', 1262, 'engineering', 4400, 9315, null, null, null, null, null, null, null, 'USER', '2020-01-01', null, 0, 1);
insert into epsg_coordoperation values (35000, 'Project bin grid', 'transformation', 4326, 40000, null, 1, 1262, null, 1, 9666, null, null, null, null, 'USER', '2020-01-01', null, 1, 0);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8733, 1, null, 9201);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8734, 1, null, 9201);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8735, 456781, null, 9001);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8736, 5836723, null, 9001);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8737, 0.99984, null, 9201);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8738, 25, null, 9001);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8739, 12.5, null, 9001);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8740, 20, null, 9102);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8741, 1, null, 9201);
insert into epsg_coordoperationparamvalue values (35000, 9666, 8742, 1, null, 9201);
